; data directives and the data section
        DATA
BUF:    BW 10
CNT:    BW 2
        CODE
T1:     DB "Hallo, Welt",13,10,0
T2:     DW T1, "AB", 5, BUF+1, .X
.X:     BW 3, $FFFF
        DB 1,2,3
        ADD (BUF), #0, (CNT)
        NOLIST
        DW 7
        LIST
