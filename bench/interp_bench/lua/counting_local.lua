-- 10,000,000 iterations of adding the loop counter to a sum kept in a local.
local sum = 0
for i = 1, 10000000 do
  sum = sum + i
end
