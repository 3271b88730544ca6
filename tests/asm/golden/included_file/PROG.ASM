        DW   1
        INCLUDE DEFS
        DW   2
