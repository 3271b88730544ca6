; labels, local labels, forward and backward references
START:  ADD #1, #0, WEITER
.L1:    SUB NE .L1, #1, PC
        ADD EQ SF #5, X, (Y)
WEITER: ADD TR ~@X, Y, ~(Z)
A: B:   ROR X
        BSWP X, Y
        ADD *+2, #0, PC
        EQU X $10
        EQU Y X*2+1
        EQU Z !0-Y/3\2|4&$FF
