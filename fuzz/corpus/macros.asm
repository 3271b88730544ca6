        MACRO SUM2 NE SF
.L:     ADD %C %F %1, %2, .L
        IF %0=3
        SUB %3, #0, -
        ELSE
        ADD #1, #0
        ENDIF
        ENDM
        MACRO TWICE
        SUM2 %1, %2
        SUM2 EQ %2, %1, %%
        ENDM
START:  SUM2 X, Y
        SUM2 EQ HF X, Y, Z
        TWICE A, B
        EQU X 1
        EQU Y 2
        EQU Z 3
        EQU A 4
        EQU B 5
