        MACRO INNER
        DW   %1
        ENDM
        MACRO OUTER
        INNER %1+
        ENDM
        DW   1
        OUTER 5, 6
        DW   2
