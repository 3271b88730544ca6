        ADD X
        ORIGIN 0
        DB 256, "a;b"
        ENDM
        FOO
        MACRO M
        ADD #1, #0
