// A lit surface.
@properties
_Color = 1 1 1 1
_MainTex = white
_Wrap = 0.5
@common
uniform vec4 _Color;
@pass Forward
@blend alpha
@cull back
@ztest lequal
@zwrite on
@vertex
$MESH
void main() { gl_Position = vec4(aPosition, 1.0); }
@fragment
void main() { fragColor = _Color; }
