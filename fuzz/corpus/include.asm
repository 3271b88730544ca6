; include, conditionals and errors
        IF 0
        IF 1
        ADD X
        ENDIF
        ELSE
MAIN:   INCLUDE PART
        ENDIF
        ADD MAIN, PART.L
        IF MAIN=0
        ERROR
        ENDIF
