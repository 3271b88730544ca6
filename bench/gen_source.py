#!/usr/bin/env python3
"""Generates large assembler sources for the benchmarks, and x86 GNU as sources of the same shape.

  gen_source.py program FILE [WORDS]    a realistic program that fills the 32767-word image
                                        (or holds about WORDS words)
  gen_source.py [--names SHARE] stress LINES FILE
                                        the program with extra label, EQU and comment lines
  gen_source.py macros DIR              macro calls, conditionals and includes (DIR/MACROS.ASM)
  gen_source.py --x86 program|stress ... the same line mix as a GNU as source

The output is deterministic (a fixed seed); every line ends in CR LF (LF for the x86 form).
"""

import argparse
import random
import sys

IMAGE_WORDS = 32767
PROGRAM_WORDS = 32600  # leaves room for the stress lines' labels, which take no words
REGISTERS = [f"R{i}" for i in range(8)]
OPS_GROUP1 = ["ADD", "NOR", "SUB", "AND", "ADDC", "EOR", "SUBC", "OR"]
OPS_GROUP2 = ["ROR", "ROL", "RORC", "ROLC", "ASR", "ASL", "LSR"]
CONDITIONS = ["ME", "PE", "HI", "LS", "CC", "CS", "NE", "EQ", "VC", "VS", "PL", "MI", "GE", "LT",
              "GT", "LE"]
WORDS = ["Zeiger", "Zaehler", "Puffer", "Schleife", "Wert", "Tabelle", "Ende", "Start", "Summe",
         "Index", "Maske", "Ausgabe", "Eingabe", "Schritt", "Rest", "Basis"]
X86_OPS = {"ADD": "addw", "NOR": "orw", "SUB": "subw", "AND": "andw", "ADDC": "adcw",
           "EOR": "xorw", "SUBC": "sbbw", "OR": "orw", "ROR": "rorw", "ROL": "rolw",
           "RORC": "rcrw", "ROLC": "rclw", "ASR": "sarw", "ASL": "salw", "LSR": "shrw",
           "BSWP": "xchgb"}
X86_CONDITIONS = {"ME": "e", "PE": "p", "HI": "a", "LS": "be", "CC": "nc", "CS": "c",
                  "NE": "ne", "EQ": "e", "VC": "no", "VS": "o", "PL": "ns", "MI": "s",
                  "GE": "ge", "LT": "l", "GT": "g", "LE": "le"}
X86_REGISTERS = ["%ax", "%bx", "%cx", "%dx", "%si", "%di", "%bp", "%sp"]
X86_BASES = ["%rax", "%rbx", "%rcx", "%rdx", "%rsi", "%rdi", "%rbp", "%rsp"]


def is_x86_memory(operand):
    return not operand.startswith(("$", "%"))


class Operand:
    """One operand: its text in this language, in x86 syntax, and whether it takes a word."""

    def __init__(self, text, x86, word=True):
        self.text, self.x86, self.word = text, x86, word


class Source:
    """Collects lines in both syntaxes and counts the code words of this language."""

    def __init__(self, x86):
        self.x86 = x86
        self.lines = []
        self.words = 0

    def add(self, text, x86_text, words=0):
        self.lines.append(x86_text if self.x86 else text)
        self.words += words

    def comment(self, text):
        self.add(f"; {text}", f"# {text}")

    def blank(self):
        self.add("", "")

    def write(self, path):
        end = "\n" if self.x86 else "\r\n"
        with open(path, "w", encoding="ascii", newline="") as out:
            for line in self.lines:
                out.write(line + end)


class ProgramWriter:
    """Routines of instructions with backward and forward references, local labels, constants,
    byte and word tables and one data section."""

    def __init__(self, source, rng):
        self.src, self.rng = source, rng
        self.routine = 0
        self.constants = []

    def label(self, n):
        return f"R{n:05d}"

    def local(self, name):
        """A local label of the current routine in both syntaxes."""
        return Operand(f".{name}", f".L{self.label(self.routine)}_{name}")

    def value_operand(self, allow_immediate=True):
        rng = self.rng
        kind = rng.randrange(10)
        if kind < 3:
            r = rng.randrange(8)
            return Operand(REGISTERS[r], X86_REGISTERS[r])
        if kind < 5 and allow_immediate:
            n = rng.randrange(2, 200)  # #1 and #0 would take no word
            if rng.random() < 0.5:
                return Operand(f"#{n}", f"${n}")
            return Operand(f"#${n:X}", f"$0x{n:X}")
        if kind < 6 and self.constants:
            c = rng.choice(self.constants)
            return Operand(f"#{c}+1", f"${c}+1") if allow_immediate else Operand(c, c)
        if kind < 8:
            r = rng.randrange(8)
            return Operand(f"({REGISTERS[r]})", f"({X86_BASES[r]})")
        target = self.routine + rng.choice([-3, -2, -1, 1, 2, 5])
        target = max(1, target)
        return Operand(self.label(target), self.label(target))

    def instruction(self, op, cond, a, b, d, comment=""):
        """ADD [cond] A, B, D; words: the code word and one per operand with a value."""
        rng = self.rng
        flag = " SF" if rng.random() < 0.2 else ""
        cond_text = f" {cond}" if cond else ""
        fields = [f.text for f in (a, b, d) if f is not None]
        text = f"        {op}{cond_text}{flag} {', '.join(fields)}"
        words = 1 + sum(1 for f in (a, b, d) if f is not None and f.word)
        x86 = self.x86_instruction(op, cond, [f.x86 for f in (a, b, d) if f is not None and f.x86])
        if comment:
            text += f"  ; {comment}"
            x86 += f"  # {comment}"
        self.src.add(text, x86, words)

    def x86_instruction(self, op, cond, fields):
        """A comparable x86 line: the first operand as source, the last as destination."""
        first, last = fields[0], fields[-1]
        if cond:
            if first.startswith("$"):
                return f"        j{X86_CONDITIONS[cond]} {self.label(self.routine + 1)}"
            return f"        cmov{X86_CONDITIONS[cond]}w {first}, %ax"
        dest = last if len(fields) > 1 and not last.startswith("$") else "%ax"
        if op in OPS_GROUP2:
            return f"        {X86_OPS[op]} $1, {dest if dest != first else '%ax'}"
        if is_x86_memory(first) and is_x86_memory(dest):
            dest = "%ax"
        return f"        {X86_OPS[op]} {first}, {dest}"

    def random_instruction(self, comment=""):
        rng = self.rng
        shape = rng.randrange(10)
        if shape < 5:
            op = rng.choice(OPS_GROUP1)
            cond = rng.choice(CONDITIONS) if rng.random() < 0.2 else None
            d = self.value_operand(False) if rng.random() < 0.6 else Operand("=", "", False)
            self.instruction(op, cond, self.value_operand(), self.value_operand(), d, comment)
        elif shape < 7:
            op = rng.choice(OPS_GROUP2)
            r = rng.randrange(8)
            a = Operand(REGISTERS[r], X86_REGISTERS[r])
            d = self.value_operand(False) if rng.random() < 0.5 else None
            self.instruction(op, None, a, None, d, comment)
            if d is None:  # ROR X is ROR X, -, X: two value words
                self.src.words += 1
        elif shape < 8:
            self.instruction("ADD", None, Operand("#1", "$1", False), Operand("#0", "$0", False),
                             self.value_operand(False), comment)
        else:
            src = self.value_operand()
            self.instruction("SUB", None, src, Operand("-", "", False), Operand("-", "", False),
                             comment)

    def routine_block(self):
        """One routine: a global label, a loop with local labels, a few instructions."""
        rng, src = self.rng, self.src
        self.routine += 1
        name = self.label(self.routine)
        src.comment(f"{rng.choice(WORDS)} und {rng.choice(WORDS)}: Routine {self.routine}")
        src.add(f"{name}:", f"{name}:")
        loop, done = self.local("SCHLEIFE"), self.local("FERTIG")
        for _ in range(rng.randrange(1, 4)):
            self.random_instruction(rng.choice(WORDS).lower() if rng.random() < 0.4 else "")
        src.comment(f"{rng.choice(WORDS)} pruefen")
        src.add(f"{loop.text}:", f"{loop.x86}:")
        for _ in range(rng.randrange(2, 6)):
            self.random_instruction(rng.choice(WORDS).lower() if rng.random() < 0.3 else "")
        self.instruction("SUB", "NE", loop, Operand("#1", "$1"), Operand("PC", "%ax"))
        self.instruction("ADD", "EQ", done, Operand("#0", "$0", False), Operand("PC", "%ax"))
        self.instruction("ADD", None, Operand("*+2", ".+2"), Operand("#0", "$0", False),
                         Operand("PC", "%ax"))
        src.add(f"{done.text}:  ADD TR {self.label(self.routine + 1)}, #0, PC",
                f"{done.x86}: jmp {self.label(self.routine + 1)}", 3)
        if rng.random() < 0.5:
            src.comment(f"weiter mit Routine {self.routine + 1}")
        src.blank()
        if rng.random() < 0.15:
            self.table()
        if rng.random() < 0.1:
            self.constant()

    def table(self):
        rng, src = self.rng, self.src
        name = f"T{self.routine:05d}"
        if rng.random() < 0.5:
            text = rng.choice(WORDS)
            data = list(text.encode()) + [13, 10, 0]
            src.add(f'{name}:  DB "{text}",13,10,0', f'{name}: .ascii "{text}\\r\\n\\0"',
                    (len(data) + 1) // 2)
        else:
            items = [self.label(max(1, self.routine - rng.randrange(3))), str(rng.randrange(999)),
                     f"{self.label(self.routine + 1)}+2"]
            src.add(f"{name}:  DW {', '.join(items)}", f"{name}: .word {', '.join(items)}",
                    len(items))

    def constant(self):
        name = f"K{len(self.constants):05d}"
        value = self.rng.randrange(1, 4096)
        self.src.add(f"        EQU {name} ${value:X}", f"        .equ {name}, 0x{value:X}")
        self.constants.append(name)

    def prologue(self):
        src = self.src
        src.comment("Erzeugtes Programm zum Messen des Assemblers")
        for i, reg in enumerate(REGISTERS):
            src.add(f"        EQU {reg} ${0x10 + i:04X}", f"        .equ {reg}_, 0x{0x10 + i:X}")
        src.add("        EQU PC $00FF", "        .equ PC_, 0xFF")
        src.add("        DATA", "        .data")
        src.add("PUFFER: BW 64", "PUFFER: .skip 128")
        src.add("ZAEHLER: BW 2", "ZAEHLER: .skip 4")
        src.add("        CODE", "        .text")
        src.add(f"START:  ADD #0, (PUFFER), {self.label(1)}", f"START:  movw $0, PUFFER", 3)

    def epilogue(self):
        """The last routine's forward jump lands here."""
        n = self.routine + 1
        self.src.add(f"{self.label(n)}:", f"{self.label(n)}:")
        for k in range(n + 1, n + 6):  # targets of the last routines' forward references
            self.src.add(f"{self.label(k)}:", f"{self.label(k)}:")
        self.src.add("        ADD #1, #0, START", "        jmp START", 2)


def program(source, rng, words=PROGRAM_WORDS, between=None):
    """Routines until the image holds `words` words; `between` adds lines between routines."""
    writer = ProgramWriter(source, rng)
    writer.prologue()
    while source.words < words - 60:
        writer.routine_block()
        if between:
            between(writer)
    writer.epilogue()
    assert source.words <= IMAGE_WORDS, source.words
    return writer


def stress(source, seed, lines, names_share):
    """The full program, with extra lines of labels, EQU constants and comments between its
    routines, until the source has `lines` lines. `names_share` of the extra lines define names
    (labels and constants in turn), the others are comments and some empty lines."""
    probe = Source(source.x86)
    routines = program(probe, random.Random(seed)).routine
    per_gap = max(0, (lines - len(probe.lines)) // routines)
    words = random.Random(seed + 1)
    counter = [0, 0]  # extra lines, names among them

    def extras(writer):
        src = writer.src
        for _ in range(per_gap):
            counter[0] += 1
            n = counter[0]
            if int(n * names_share) > counter[1]:
                counter[1] += 1
                if counter[1] % 2:
                    src.add(f"X{n:07d}: ; Einsprung {n}", f"X{n:07d}: # Einsprung {n}")
                else:
                    src.add(f"        EQU E{n:07d} {n % 65536}+4",
                            f"        .equ E{n:07d}, {n % 65536}+4")
            elif n % 6 == 0:
                src.add("", "")
            else:
                src.comment(f"Zeile {n}: {words.choice(WORDS)} {words.choice(WORDS).lower()}")

    program(source, random.Random(seed), between=extras)
    while len(source.lines) < lines:
        source.comment("Nachtrag")


def macros(directory, rng):
    """Tens of thousands of macro calls with parameters, %0 tests and local labels, IF/ELSE
    blocks outside macros, and a file included again and again."""
    main, part = Source(False), Source(False)
    main.comment("Makros, bedingte Assemblierung und Includes")
    for i, reg in enumerate(REGISTERS):
        main.add(f"        EQU {reg} ${0x10 + i:04X}", "")
    main.add("        EQU TEST 0", "")
    main.add("        EQU PC $00FF", "")
    main.add("        MACRO LADE", "")
    main.add("        IF %0=0", "")
    main.add("        ADD #1, #0, -   ; nichts zu tun", "")
    main.add("        ELSE", "")
    main.add("        IF %0=1", "")
    main.add("        ADD %1, #0, -", "")
    main.add("        ELSE", "")
    main.add("        ADD %1, %2, -", "")
    main.add("        ENDIF", "")
    main.add("        ENDIF", "")
    main.add("        ENDM", "")
    main.add("        MACRO WARTE NE", "")
    main.add(".W:     SUB %C #1, #0, -", "")
    main.add("        ADD %C .W, #0, -", "")
    main.add("        ENDM", "")
    main.add("        MACRO LEER", "")
    main.add("        IF TEST", "")
    main.add("        ERROR", "")
    main.add("        ENDIF", "")
    main.add("        ENDM", "")
    part.comment("Eingefuegter Teil")
    part.add(".P:     LEER", "")
    part.add("        IF TEST", "")
    for k in range(6):
        part.add(f"        ADD R{k}, R{k + 1}, (R{k})  ; uebersprungen", "")
    part.add("        ELSE", "")
    part.add("        LEER", "")
    part.add("        ENDIF", "")
    part.add("        LADE", "", 1)

    words = 0
    n = 0
    while words < 30000:
        n += 1
        if n % 40 == 0:
            main.add(f"I{n:06d}: INCLUDE PART", "")
            words += 1
            continue
        choice = rng.randrange(6)
        if choice == 0:
            main.add("        LADE", "")
            words += 1
        elif choice == 1:
            main.add(f"        LADE #{n % 256}", "")
            words += 2
        elif choice == 2:
            main.add(f"        LADE R{n % 8}, R{(n + 1) % 8}", "")
            words += 3
        elif choice == 3:
            main.add(f"        WARTE {'EQ' if n % 2 else ''}", "")
            words += 3
        elif choice == 4:
            main.add("        LEER", "")
        else:
            main.add("        IF TEST", "")
            main.add("        LADE R1, R2", "")
            main.add("        ELSE", "")
            main.add("        LEER", "")
            main.add("        ENDIF", "")
    assert words <= IMAGE_WORDS
    main.write(f"{directory}/MACROS.ASM")
    part.write(f"{directory}/PART.ASM")


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--x86", action="store_true", help="write a GNU as source instead")
    parser.add_argument("--seed", type=int, default=1987)
    parser.add_argument("--names", type=float, default=0.25,
                        help="share of the stress lines that define names (default 0.25)")
    parser.add_argument("kind", choices=["program", "stress", "macros"])
    parser.add_argument("args", nargs="+")
    options = parser.parse_args()
    rng = random.Random(options.seed)
    if options.kind == "macros":
        macros(options.args[0], rng)
        return
    source = Source(options.x86)
    if options.kind == "program":
        words = int(options.args[1]) if len(options.args) > 1 else PROGRAM_WORDS
        program(source, rng, words)
        path = options.args[0]
    else:
        if len(options.args) != 2:
            parser.error("stress needs LINES and FILE")
        stress(source, options.seed, int(options.args[0]), options.names)
        path = options.args[1]
    source.write(path)
    print(f"{path}: {len(source.lines)} lines, {source.words} words", file=sys.stderr)


if __name__ == "__main__":
    main()
