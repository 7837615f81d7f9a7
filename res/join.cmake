# Joins the table files given in IN (a list) into OUT.
file(WRITE ${OUT}.tmp "")
foreach(f IN LISTS IN)
    file(READ ${f} content)
    file(APPEND ${OUT}.tmp "${content}\n")
endforeach()
file(RENAME ${OUT}.tmp ${OUT})
