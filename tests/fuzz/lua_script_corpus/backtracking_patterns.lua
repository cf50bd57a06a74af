function start() return ('a'):rep(26):find(('a?'):rep(26) .. ('a'):rep(26)) end
function onMessage(m) for w in ('a'):rep(40):gmatch(('a?'):rep(40) .. ('a'):rep(40)) do end end
function onTouchDown(x, y) return ('(a(b)c)'):gsub('%b()', {}), ('THE (quick) fox'):find('%f[%a]%a+'), pcall(string.match, 'x', ('()'):rep(33)) end
function onTouchUp(x, y) return string.rep('', 1e9), pcall(string.rep, 'x', 1e9), ('a,b,,c'):gsub('([^,]*)', '<%1>') end
