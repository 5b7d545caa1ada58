# Fuzz targets of the data-folder file readers (included by CMakeLists.txt).
list(APPEND LENS_FUZZ_TARGETS
  storage_settings:StorageSettingsFuzz.cpp
  storage_dictionary_file:StorageDictionaryFileFuzz.cpp
  profiles_file:ProfilesFileFuzz.cpp
  demo_note:DemoNoteFuzz.cpp
)
