# Joins the schema parts into one script; each part starts with a comment
# naming its file so an error in sql_db.sql can be traced back.
file(WRITE ${OUTPUT} "-- Company database schema. Generated from database/schema; do not edit.\n")
foreach(part IN LISTS PARTS)
  get_filename_component(name ${part} NAME)
  file(READ ${part} text)
  file(APPEND ${OUTPUT} "\n-- ${name}\n${text}")
endforeach()
