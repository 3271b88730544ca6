        MACRO PAIR
        IF   %0=2
        ERROR
        ENDIF
        DW   %1
        ENDM
        PAIR 1
        PAIR 2, 3
        DW   4
