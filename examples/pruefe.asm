; PRUEFE.ASM - zaehlt die Einsen von WERT in BITS, eingefuegt von FEHLER.ASM
; (WERT ist danach 0).

WEITER: ADD WERT, #0, -             ; setzt die Flags
        ADD EQ FERTIG, #0, PC       ; keine Eins mehr
        ROCL WERT, -, WERT          ; Absicht: richtig waere ROLC
        ADDC #0, BITS, BITS
        ADD TR WEITER, #0, PC
FERTIG:
