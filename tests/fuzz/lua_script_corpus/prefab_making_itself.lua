function start() ESEngineInstantiatePrefab('p', 1, 2, 3, 0, 0, 0) ESEntityInstantiatePrefab('p', 0, 0, 0, 0, 0, 0, 'child') end
function onMessage(m) ESEntityInstantiatePrefab('p', 0, 0, 0, 0, 0, 0) end
