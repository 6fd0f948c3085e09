@pass Outline
@cull front
@vertex
void main() {}
@fragment
void main() { fragColor = vec4(0.0); }
@pass
@fragment
void main() { fragColor = vec4(1.0); }
