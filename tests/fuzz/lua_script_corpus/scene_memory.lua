-- A start that keeps 12 MB of strings, and prefabs of scripted components made in a loop:
-- the scene's scripts share one memory pool and one ceiling of objects.
function start() keep = {} for i = 1, 3 do keep[i] = ('x'):rep(4096):rep(1024) end end
function update() for i = 1, 50 do ESEngineInstantiatePrefab('p', 0, 0, 0, 0, 0, 0) end end
function fixedUpdate() for i = 1, 50 do ESEntityInstantiatePrefab('p', 0, 0, 0, 0, 0, 0) end end
