-- 10,000,000 iterations of adding the loop counter to a sum kept in a global,
-- as the engine's numbered variables are global to the script.
sum = 0
for i = 1, 10000000 do
  sum = sum + i
end
