; DEMO.ASM - Beispielprogramm fuer den Varnel-Assembler
;
; Zaehlt die Zeichen einer Meldung bis zum Nullbyte, legt die Anzahl im
; Datenbereich ab und kopiert die Meldung in einen Puffer. Das Programm hat
; kein ORIGIN: es ist verschiebbar, die Objektdatei traegt eine
; Relokationstabelle fuer jedes Wort, das eine Adresse haelt. Die Makros
; KOPIERE und WARTE stehen in MAKROS.ASM.

        EQU AKKU $0010          ; Arbeitsregister
        EQU ZEIGER $0011
        EQU ZIEL $0012
        EQU ZAEHLER $0013
        EQU PC $00FF            ; Ziel fuer Spruenge
        EQU AUSGABE $FF00       ; Ausgabeport
        EQU LAENGE 32           ; Groesse des Puffers (PUFFER) in Worten
        EQU CR 13
        EQU LF 10

        INCLUDE MAKROS

; Der Datenbereich liegt hinter dem Code; seine Labels zaehlen ab dem
; ersten Wort nach dem letzten Codewort.
        DATA
ANZAHL: BW 1
PUFFER: BW 32                   ; hier gelten nur Zahlen, keine Namen
        CODE

START:  ADD #MELDUNG, #0, ZEIGER    ; Vorwaertsbezug auf die Meldung
        SUB AKKU, AKKU, =           ; Zaehler loeschen
.NAECHST:
        ADD (ZEIGER), #0, -         ; Zeichen lesen, setzt die Flags
        ADD EQ .FERTIG, #0, PC      ; Nullbyte erreicht
        ADD #1, AKKU, AKKU
        ADD #1, ZEIGER, ZEIGER
        ADD TR .NAECHST, #0, PC     ; Rueckwaertsbezug
.FERTIG:
        ADD AKKU, #0, (ANZAHL)      ; Ergebnis in den Datenbereich

KOPIEREN:
        KOPIERE MELDUNG, PUFFER, 8  ; acht Worte mit einer Schleife
        KOPIERE ANZAHL, AUSGABE     ; ein Wort
        WARTE EQ

ENDE:   ROR AKKU                    ; ROR AKKU, -, AKKU
        BSWP AKKU, ZIEL
        ADD #1, #0, ENDE            ; anhalten

; Konstanten und Tabellen
MELDUNG: DB "Hallo, Welt!",CR,LF,0
TABELLE: DW START, KOPIEREN, ENDE, LAENGE*2
RESERVE: BW 4, $FFFF                ; vier Worte mit $FFFF
