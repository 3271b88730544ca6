        DW   1
        INCLUDE PART
        DW   2
