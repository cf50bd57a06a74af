-- Library calls that do work no instruction shows: each is charged by what it handles.
local chunk = string.rep('x = 1 ', 350000)
function start() for i = 1, 1e9 do load(chunk) end end
function update()
  local t = {} for i = 1, 30000 do t[i] = (i * 7919) % 30011 end
  for k = 1, 5 do table.sort(t) table.sort(t, function(a, b) return a > b end) end
end
function fixedUpdate() local keep = {} for i = 1, 20000 do keep[i] = {i} end while true do collectgarbage() end end
function finalUpdate() local s = string.rep('x', 1024 * 1024) while true do local u = s .. s .. s .. s .. s .. s end end
function onTouchDown() local parts = {} local n = 0 local f = load(function() n = n + 1 if n < 1e6 then return 'local a = 1 ' end end, 'reader', 't', {}) end
function onTouchUp() table.sort({3, 1, 2}, function(a, b) return true end) table.sort({'b', 'a', 1}) end
function onTouchDragged() collectgarbage('stop') local t = {} for i = 1, 1e7 do t[i] = {} end end
