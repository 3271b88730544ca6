        DATA
D1:     BW   2
        CODE
        DW   D1, GHOST1, GHOST2
