@blend additive
@fragment
x
