; demo program
        EQU  COUNT 3
START:  ADD  #COUNT, .NEXT
.NEXT:  SUB  NE SF TABLE, (BUF), (START)
        BW   2, $FFFF
TABLE:
        DW   START+1, END-START, *, COUNT*2+1
        DB   "Hi!", 7
        NOLIST
        DW   BUF
        LIST
.L:     ROR  .L
        DW   1,2,3,4,5,6,7,8,9
        DATA
BUF:    BW   4
BUF2:   BW   1
        CODE
END:    DW   BUF2
