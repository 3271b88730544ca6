        EQU  X $10
        EQU  Y $20
        MACRO SUM2
        ADD  %C %F %1,%2
        ENDM
        MACRO WAIT NE
.L:     SUB  %C %1, #1
        IF   %0=2
        DW   %2
        ELSE
        DW   .L
        ENDIF
        ENDM
MAIN:   SUM2 EQ X,Y
        WAIT 5
        WAIT 6,7
        INCLUDE PART
        DW   PARTL, .X
