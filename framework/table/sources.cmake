target_sources(framework PRIVATE
  table/TableHelp.cpp
  table/TableParser.cpp)
