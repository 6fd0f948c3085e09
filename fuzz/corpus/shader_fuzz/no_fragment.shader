@pass
@vertex
void main() {}
