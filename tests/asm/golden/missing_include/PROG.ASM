        INCLUDE NOPE
        DW   3
