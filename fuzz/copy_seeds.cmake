# Copies the repository's real inputs into one flat seed folder a fuzz target:
#   cmake -DSOURCE=<repository> -DSEEDS=<folder> -P copy_seeds.cmake
function(seed target)
  file(MAKE_DIRECTORY "${SEEDS}/${target}")
  file(GLOB_RECURSE _files RELATIVE "${SOURCE}" ${ARGN})
  foreach(_file ${_files})
    string(REPLACE "/" "_" _flat "${_file}")
    file(COPY_FILE "${SOURCE}/${_file}" "${SEEDS}/${target}/${_flat}")
  endforeach()
endfunction()

seed(fuzz_script "${SOURCE}/tests/fixtures/scripts/*.txt" "${SOURCE}/tools/screens.txt")
seed(fuzz_art_document "${SOURCE}/art/*.json" "${SOURCE}/tests/fixtures/art/*.json")
# fuzz_stored_record and fuzz_database_file: written by make_record_seeds.
# fuzz_raster_cache starts from nothing: its few words and its header's checks are found quickly.
file(MAKE_DIRECTORY "${SEEDS}/fuzz_raster_cache")
# The fuzz target reads two bytes of size before the document; any two do.
file(MAKE_DIRECTORY "${SEEDS}/fuzz_svg")
file(GLOB_RECURSE _pictures RELATIVE "${SOURCE}" "${SOURCE}/art/*.svg" "${SOURCE}/tests/fixtures/art/*.svg")
foreach(_picture ${_pictures})
  file(READ "${SOURCE}/${_picture}" _text)
  string(REPLACE "/" "_" _flat "${_picture}")
  file(WRITE "${SEEDS}/fuzz_svg/${_flat}" "  ${_text}")
endforeach()
