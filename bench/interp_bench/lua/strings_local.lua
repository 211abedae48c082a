-- 10,000 times: build a 1,000-character string by appending "x", take its
-- length; the variables are locals.
local length = 0
for _ = 1, 10000 do
  local s = ""
  for _ = 1, 1000 do
    s = s .. "x"
  end
  length = #s
end
