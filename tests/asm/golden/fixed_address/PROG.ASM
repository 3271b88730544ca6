        EQU  PORT $20
        ORIGIN $100
MAIN:   ADD  PORT, (VAL)
LOOP:   SUB  TR @MAIN, #0, ~LOOP
        ORIGIN $108
VAL:    DW   MAIN-1, PORT
