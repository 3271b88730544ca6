START:  ADD  FWD, 1
        DW   START
        SUB  1, 2, #3
        DW   4
FWD:
