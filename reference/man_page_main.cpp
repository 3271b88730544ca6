// varnel-manpage: writes the language reference as the manual page varnel-asm(5) to standard
// output; the build runs it.
#include <iostream>

#include "reference/embedded_texts.h"
#include "reference/man_page.h"

int main() {
  using namespace varnel::reference;
  const HelpDocument reference({LanguageReferenceText()});
  std::cout << ManPage(reference,
                       ".TH VARNEL-ASM 5 \"2026\" \"Varnel 1.0\" \"Dateiformate\"\n"
                       ".SH NAME\n"
                       "varnel-asm \\- Quelltexte, Objekt- und Listdateien des Varnel-Assemblers\n",
                       ".SH SIEHE AUCH\n"
                       ".BR varnel-asm (1),\n"
                       ".BR varnel (1);\n"
                       "in der Umgebung F1; auf Englisch docs/language.md.\n");
}
