// Writes what the client registers at start-up, one name a line, for the census test:
// "class NAME" for each registered class; "described NAME [SUPERCLASS]" for it and each
// class it builds on, with "operation NAME SELECTOR", "class-operation NAME SELECTOR" and
// "field NAME FIELD" for what that class declares.

#include <cstdio>
#include <fstream>
#include <set>

#include "base/platform/foundation/ClassInfo.h"
#include "base/platform/ui/UI.h"
#include "vannic/lumora/Lumora.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: census_names OUTPUT\n", stderr);
        return 2;
    }
    // The client's own start-up order.
    registerUIClasses();
    registerGameModelClasses();

    std::ofstream out(argv[1], std::ios::trunc);
    std::set<const ClassInfo*> described;
    for (const ClassInfo* registered : ClassRegistry::allClasses()) {
        out << "class " << registered->name() << '\n';
        for (const ClassInfo* c = registered; c && described.insert(c).second; c = c->superclass()) {
            out << "described " << c->name();
            if (c->superclass()) out << ' ' << c->superclass()->name();
            out << '\n';
            for (const MethodInfo& m : c->ownMethods()) out << "operation " << c->name() << ' ' << m.selector << '\n';
            for (const MethodInfo& m : c->ownClassMethods()) out << "class-operation " << c->name() << ' ' << m.selector << '\n';
            for (const FieldInfo& f : c->ownFields()) out << "field " << c->name() << ' ' << f.name << '\n';
        }
    }
    out.flush();
    if (!out) {
        std::fprintf(stderr, "census_names: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
