function getFunctionNames() return {'Reset', 'Spin'} end
function onMessage(m) print(m:msgString()) end
