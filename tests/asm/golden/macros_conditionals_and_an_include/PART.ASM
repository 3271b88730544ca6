PARTL:
.X:     DW   .X, MAIN
        SUM2 X, Y