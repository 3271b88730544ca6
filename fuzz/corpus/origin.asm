        ORIGIN $100
START:  ADD #1, #0, START
        BW 2, 5
        ORIGIN $200
        DW START, *
        BLOAD DATA.BIN
        ADD 4=4, 3<2, 7>1
