function update(dt)
  ESEntityInvokeComponentMethod('ESTransformComponent', 'setXPos:', 12)
  ESEntitySendMessage('moved', {x = 12, ok = true})
  ESEngineSendMessageToEntities('fuzz', 'ping')
  ESEntityEnable(true)
  local v = GameContextGetValue('surveyIds')
end
