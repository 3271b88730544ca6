; FEHLER.ASM - Beispiel mit einem absichtlichen Fehler in der Datei PRUEFE.ASM
;
; Mit F9 assembliert die Umgebung dieses Programm. Der Fehler steht in der
; eingefuegten Datei: die Umgebung oeffnet PRUEFE.ASM, markiert das falsche
; Wort und zeigt die Meldung in der untersten Zeile. Nach der Korrektur
; (ROCL wird ROLC) meldet F9 "Kein Fehler".

        EQU WERT $0010              ; das Wort, dessen Einsen gezaehlt werden
        EQU BITS $0011              ; die Anzahl
        EQU PC $00FF

START:  ADD #$1234, #0, WERT
        SUB BITS, BITS, =

        INCLUDE PRUEFE              ; die Zaehlschleife

ENDE:   ADD #1, #0, ENDE            ; anhalten
