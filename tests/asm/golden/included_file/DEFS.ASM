        EQU  K 5
        DB   K, 300
