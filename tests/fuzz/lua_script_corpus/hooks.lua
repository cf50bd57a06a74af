function start() n = 0 end
function update(dt) n = n + 1 end
function onMessage(m) last = m:msgString() info = m:extraInfo() if info then info:count() end end
function consumesTouches() return n > 0 end
