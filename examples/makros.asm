; MAKROS.ASM - Makros fuer DEMO.ASM, eingefuegt mit INCLUDE
;
; KOPIERE quelle, ziel [, anzahl]
;   kopiert ein Wort von quelle nach ziel, mit anzahl ebenso viele Worte.
;   Jeder Aufruf bekommt eigene lokale Labels (KOPIERE0001.SCHLEIFE, ...).
;   Ohne Parameter oder mit mehr als drei bricht die Assemblierung ab.

        MACRO KOPIERE
        IF %0<2
        ERROR                       ; quelle und ziel fehlen
        ENDIF
        IF %0>3
        ERROR                       ; zu viele Parameter
        ENDIF
        IF %0=2
        ADD (%1), #0, (%2)          ; ein einzelnes Wort
        ELSE
        ADD #%3, #0, ZAEHLER
        ADD #%1, #0, ZEIGER
        ADD #%2, #0, ZIEL
.SCHLEIFE:
        ADD (ZEIGER), #0, (ZIEL)
        ADD #1, ZEIGER, ZEIGER
        ADD #1, ZIEL, ZIEL
        SUB ZAEHLER, #1, ZAEHLER
        ADD NE .SCHLEIFE, #0, PC    ; bis der Zaehler 0 ist
        ENDIF
        ENDM

; WARTE [bedingung]: wartet, bis die Bedingung (Vorgabe NE) nicht mehr gilt
        MACRO WARTE NE
.W:     ADD %C .W, #0, PC
        ENDM
