target_sources(game PRIVATE
  field/ArrowBehaviour.cpp
  field/CameraManager.cpp
  field/DamageBehaviour.cpp
  field/DamageDisplayManager.cpp
  field/FieldModule.cpp
  field/FieldSprites.cpp
  field/FlagBehaviour.cpp
  field/FxBehaviour.cpp
  field/HintBehaviour.cpp
  field/HpBarBehaviour.cpp
  field/IndicatorHolderBehaviour.cpp
  field/LoopMapBehaviour.cpp
  field/MonsterCoinBehaviour.cpp
  field/MonsterIndicatorBehaviour.cpp
  field/OutlineText.cpp)
