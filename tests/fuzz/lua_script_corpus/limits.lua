function start() pcall(function() while true do end end) end
function update() local t = {} for i = 1, 1e9 do t[i] = i end end
