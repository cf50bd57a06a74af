-- Classes by name: only those made for scenes answer.
function start()
  local refused = loc.toclass('DebugFontStyleDialogView')
  if refused then refused:dialog():show() end
  local engine = loc.toclass('ESEngine')
  if engine then engine:instance():destroyAllEntities() end
  local t = loc.toclass('ESTransformComponent')
  return t and t:staticClassInfo()
end
function update() for i = 1, 5000 do loc.toclass('NoSuch' .. i) end end
