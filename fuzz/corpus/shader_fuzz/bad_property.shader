@properties
_Bad = 1 2
@fragment
x
