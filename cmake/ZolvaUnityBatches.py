#!/usr/bin/env python3
"""Puts the source files of each target into unity batches in which no two files declare the same file-local name.

A unity build compiles the files of a batch as one translation unit, so what one file declares for itself (in an
unnamed namespace, as static, as a constant or a using-declaration at namespace scope, or anything else at namespace
scope) is seen by the files after it: two files that declare the same name would clash, or worse, the later one
would silently call the earlier one's overload. Each file is read for the names it declares at namespace scope
(function bodies and class bodies are skipped) and the names it calls unqualified, and a file joins the first batch
that is not full, declares none of its names (the same using-declaration or alias in two files is no clash) and
neither calls one of its names nor declares one that it calls. A file that defines a macro is compiled on its own,
since a macro reaches every file after it. The batches follow the order of the files' paths.

Input (argument 1): lines "<target>\t<batch size>\t<source>" (tab-separated). Output (argument 2): a CMake script
that sets, for each batched file, the UNITY_GROUP of its target, and SKIP_UNITY_BUILD_INCLUSION for the files that
stay on their own.
"""
import collections
import re
import sys

KEYWORDS = set("""
alignas alignof and asm auto bool break case catch char char16_t char32_t class const const_cast constexpr continue
decltype default delete do double dynamic_cast else enum explicit export extern false float for friend goto if inline
int long mutable namespace new noexcept not nullptr operator or private protected public register reinterpret_cast
return short signed sizeof static static_assert static_cast struct switch template this thread_local throw true try
typedef typeid typename union unsigned using virtual void volatile wchar_t while final override
""".split())

TOKEN = re.compile(r"[A-Za-z_]\w*|::|->|\.\.\.|\S")
MACRO_NAME = re.compile(r"^[A-Z][A-Z0-9_]*$")


LEXEME = re.compile(
    r"""(?P<directive>^[ \t]*\#(?:\\\n|[^\n])*)"""
    r"""|(?P<comment>//[^\n]*|/\*.*?\*/)"""
    r"""|(?P<raw>\b(?:u8|u|U|L)?R"(?P<delimiter>[^(\s]*)\(.*?\)(?P=delimiter)")"""
    r"""|(?P<literal>"(?:\\.|[^"\\\n])*"|(?<![\w])'(?:\\.|[^'\\\n])*')""",
    re.M | re.S)
DEFINE = re.compile(r"^[ \t]*#\s*define\s+(\w+)")


def strip(text):
    """The text without comments, string and character literals (each becomes a lone "), and preprocessor lines;
    also the names of the macros it defines."""
    macros = []

    def replace(match):
        if match.group("directive"):
            define = DEFINE.match(match.group("directive"))
            if define:
                macros.append(define.group(1))
            return " "
        if match.group("comment"):
            return " "
        return ' " '

    return LEXEME.sub(replace, text), macros


def declared_names(tokens):
    """The names a file's tokens declare at namespace scope (in every namespace, named or not)."""
    count = len(tokens)
    names = {}  # name -> what declares it: the same using-declaration or alias in two files does not clash
    scopes = []  # per open brace: True for a namespace (or extern "C") body, False for any other body
    decl = []  # the tokens of the current declaration at namespace scope, outside parentheses
    angle = 0  # open template argument lists in decl
    had_paren = False  # decl has had a parenthesised part: it is a function (or an object built with arguments)
    i = 0

    def skip_group(i, opening, closing):
        """The index after the group that opens at tokens[i]."""
        depth = 0
        while i < count:
            if tokens[i] in opening:
                depth += 1
            elif tokens[i] in closing:
                depth -= 1
                if depth == 0:
                    return i + 1
            i += 1
        return i

    while i < count:
        token = tokens[i]
        if scopes and not all(scopes):
            # Inside a function or class body: only its braces matter.
            if token == "{":
                scopes.append(False)
            elif token == "}":
                scopes.pop()
            i += 1
            continue
        if token == "template" and i + 1 < count and tokens[i + 1] == "<":
            i = skip_group(i + 1, "<", ">")  # the parameters are not the file's names
            continue
        if token == "operator":
            # The operator's own tokens up to its parameter list; an operator is an overload, never a clash.
            decl.append(token)
            i += 1
            if i + 1 < count and tokens[i] == "(" and tokens[i + 1] == ")":
                i += 2
            while i < count and tokens[i] != "(":
                i += 1
            continue
        if token in ("(", "["):
            if not had_paren:
                add_candidate(decl, names)
            if token == "(":
                had_paren = True
            i = skip_group(i, "([", ")]")
            continue
        if token == "{":
            if decl and decl[0] in ("namespace", "inline") or decl[:2] == ["extern", '"']:
                scopes.append(True)
            else:
                if not add_type_name(decl, names) and not had_paren:
                    add_candidate(decl, names)  # an object with a brace initialiser
                if "enum" in decl and "class" not in decl and "struct" not in decl:
                    # An unscoped enumeration's values belong to the enclosing namespace.
                    end = skip_group(i, "{", "}")
                    body = tokens[i + 1:end - 1]
                    for k, value in enumerate(body):
                        if re.match(r"[A-Za-z_]\w*$", value) and (k == 0 or body[k - 1] == ","):
                            names[value] = None
                scopes.append(False)
            decl, angle, had_paren = [], 0, False
        elif token == "}":
            if scopes:
                scopes.pop()
            decl, angle, had_paren = [], 0, False
        elif token == ";":
            if decl[:2] == ["using", "namespace"]:
                pass  # a using-directive declares nothing
            elif decl and decl[0] == "using":
                names[decl[-1]] = " ".join(decl)  # a using-declaration: the name it brings in
            elif decl and decl[0] == "typedef":
                add_candidate(decl, names, " ".join(decl))
            elif not had_paren and not add_type_name(decl, names):
                add_candidate(decl, names)
            decl, angle, had_paren = [], 0, False
        elif token == "=" and angle == 0:
            # The initialiser, up to the end of this declarator.
            i += 1
            start = i
            depth = 0
            while i < count:
                t = tokens[i]
                if t in "([{":
                    depth += 1
                elif t in ")]}":
                    depth -= 1
                elif depth == 0 and t in ";,":
                    break
                i += 1
            if not had_paren:
                alias = decl[0] == "using" and len(decl) == 2
                add_candidate(decl, names, " ".join(decl + ["="] + tokens[start:i]) if alias else None)
            if i < count and tokens[i] == ",":
                had_paren = False
                i += 1
            continue
        elif token == "," and angle == 0:
            if not had_paren:
                add_candidate(decl, names)
        else:
            if token == "<":
                angle += 1
            elif token == ">" and angle > 0:
                angle -= 1
            decl.append(token)
        i += 1
    return names


def called_names(tokens):
    """The unqualified names a file's tokens call (or construct): a name that another file of the batch declares
    would join the overloads these calls choose from."""
    called = set()
    for k in range(len(tokens) - 1):
        name = tokens[k]
        if tokens[k + 1] == "(" and re.match(r"[A-Za-z_]\w*$", name) and name not in KEYWORDS and \
                (k == 0 or tokens[k - 1] not in ("::", ".", "->", "~")):
            called.add(name)
    return called


def add_type_name(tokens, names):
    """Adds the name after class, struct, union or enum (enum class); True when the declaration has one."""
    for k, token in enumerate(tokens):
        if token in ("class", "struct", "union", "enum"):
            rest = [t for t in tokens[k + 1:] if t not in ("class", "struct")]
            if rest and re.match(r"[A-Za-z_]\w*$", rest[0]) and rest[0] not in KEYWORDS:
                names[rest[0]] = None
                return True
    return False


def add_candidate(tokens, names, declaration=None):
    """Adds the last plain name of a declaration's tokens, unless it is qualified (a member defined out of its
    class), a keyword or a macro's name (TEST, TEST_F, ... at namespace scope)."""
    if not tokens:
        return
    last = tokens[-1]
    if not re.match(r"[A-Za-z_]\w*$", last) or last in KEYWORDS:
        return
    if len(tokens) >= 2 and tokens[-2] in ("::", ".", "->", "~"):
        return
    if MACRO_NAME.match(last) and len(tokens) == 1:
        return
    names[last] = declaration


def clashes(batch_names, names):
    """Whether a file's names clash with those of a batch: a name both declare, unless both declare it by the same
    using-declaration or alias."""
    for name, declaration in names.items():
        if name in batch_names and (declaration is None or batch_names[name] != declaration):
            return True
    return False


def main():
    entries = collections.OrderedDict()
    with open(sys.argv[1], encoding="utf-8") as listing:
        for line in listing:
            line = line.rstrip("\n")
            if not line:
                continue
            target, size, source = line.split("\t")
            entries.setdefault((target, int(size)), []).append(source)

    lines = []
    for (target, size), sources in entries.items():
        batches = []  # [names declared, members, names called]
        for source in sorted(sources):
            with open(source, encoding="utf-8", errors="replace") as handle:
                text = handle.read()
            code, macros = strip(text)
            tokens = TOKEN.findall(code)
            names = declared_names(tokens)
            if macros:
                lines.append('set_property(SOURCE "%s" TARGET_DIRECTORY %s PROPERTY SKIP_UNITY_BUILD_INCLUSION ON)'
                             % (source, target))
                continue
            calls = called_names(tokens) - set(names)
            for batch in batches:
                if len(batch[1]) < size and not clashes(batch[0], names) and not (calls & set(batch[0])) and \
                        not (batch[2] & set(names)):
                    batch[0].update(names)
                    batch[1].append(source)
                    batch[2].update(calls)
                    break
            else:
                batches.append([dict(names), [source], set(calls)])
        for number, (_, members, _) in enumerate(batches):
            for source in members:
                lines.append('set_property(SOURCE "%s" TARGET_DIRECTORY %s PROPERTY UNITY_GROUP %s_%d)'
                             % (source, target, target, number))
    with open(sys.argv[2], "w", encoding="utf-8") as out:
        out.write("# Generated by ZolvaUnityBatches.py\n" + "\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
