target_sources(framework PRIVATE
  localization/Localization.cpp
  localization/LocalizationModule.cpp
  localization/LocalizedText.cpp
  localization/TextSpacing.cpp)
