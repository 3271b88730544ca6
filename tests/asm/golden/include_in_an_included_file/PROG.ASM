        INCLUDE PART
        DW   3
