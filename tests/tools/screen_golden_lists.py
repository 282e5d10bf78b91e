#!/usr/bin/python3
"""Extracts the screen creators' feature lists from the design document, once, into TSV files.

For each creator the output holds one row per registered feature name, in registration order:
registration index, name, feature slot ("-" for none), SMARTS ("-" for a name without a pattern)
and threshold ("-" for a single-bit pattern or a plain slot name). The lists are read from the
document's tables and numbered lists and built by its own rules (display names from its
replacement table, names from the number rules of the common group, templates filled element by
element), never typed in by hand; every registration index the document states is checked against
the position the walk reaches.

Usage: screen_golden_lists.py DESIGN_DOCUMENT OUT_DIR
Writes OUT_DIR/molecule.tsv, mdl.tsv and smarts.tsv. The Molecule creator's sections list their
names in registration order and are walked; the MDL and SMARTS creators' sections state each name's
index or a rule for it and are collected and sorted.
"""
import pathlib
import re
import sys

QUOTED = re.compile(r'"([^"]*)"')
INDEX_RANGE = re.compile(r"registration indexes? (\d+)(?:\s*(?:-|to)\s*(\d+))?")


class Layout:
    """The names of one creator in registration order; a name met again keeps its first index."""

    def __init__(self, creator):
        self.creator = creator
        self.rows = []
        self.seen = set()

    def add(self, name, slot=None, smarts=None, threshold=None):
        if name in self.seen:
            raise SystemExit(f"{self.creator}: name registered twice: {name!r}")
        self.seen.add(name)
        self.rows.append((len(self.rows), name, slot, smarts, threshold))

    def expect(self, first, where):
        """The document says the next name takes registration index first."""
        if first != len(self.rows):
            raise SystemExit(f"{self.creator}: {where}: the document gives registration index "
                             f"{first}, the walk is at {len(self.rows)}")

    def write(self, path, anchors):
        """anchors: registration index -> the physical bit the document gives for it."""
        with open(path, "w", encoding="utf-8") as out:
            out.write("index\tname\tslot\tsmarts\tthreshold\tbit\n")
            for index, name, slot, smarts, threshold in self.rows:
                fields = [str(index), name, dash(slot), dash(smarts), dash(threshold),
                          dash(anchors.get(index))]
                if any("\t" in field or "\n" in field for field in fields):
                    raise SystemExit(f"{self.creator}: a tab or newline in row {index}")
                out.write("\t".join(fields) + "\n")


def permutation_anchors(part_text):
    """Creator class name -> {registration index: bit} for the first and last four entries of its
    permutation table, the only entries the document lists."""
    anchors = {}
    block = part_text[part_text.index("Permutation tables"):]
    for creator, entries, first, last in table_rows(block):
        count = int(entries)
        firsts = [int(v) for v in first.split(",")]
        lasts = [int(v) for v in last.split(",")]
        table = dict(enumerate(firsts))
        table.update({count - len(lasts) + i: bit for i, bit in enumerate(lasts)})
        anchors[re.search(r"QZ(\w+)SubSearchScreenCreator", creator).group(1).lower()] = table
    return anchors


def dash(value):
    return "-" if value is None else str(value)


def sections(text):
    """(title, text) of every top-level section of the document, in document order."""
    pieces = re.split(r"^# [^:\n]*: (.*)$", text, flags=re.M)
    return list(zip(pieces[1::2], pieces[2::2]))


def section(found, title):
    return next(body for heading, body in found if heading == title)


def table_sections(found, creator_title):
    """The sections of a creator's feature table ("Molecule screen table: ..."), in order."""
    return [body for heading, body in found if heading.startswith(creator_title + " screen table:")]


def table_rows(block):
    """The cells of every row of the first Markdown table in block, header and rule left out."""
    rows = []
    lines = block.splitlines()
    start = next((i for i, line in enumerate(lines) if line.startswith("|")), None)
    if start is None:
        return rows
    for line in lines[start + 2:]:
        if not line.startswith("|"):
            break
        rows.append([cell.strip() for cell in line.strip().strip("|").split("|")])
    return rows


def numbered_list(lines, start):
    """The quoted texts of the numbered list that begins at or after lines[start]; and the index
    of the first line after it."""
    i = start
    while i < len(lines) and not re.match(r"^\d+\. ", lines[i]):
        i += 1
    items = []
    while i < len(lines) and (re.match(r"^\d+\. ", lines[i]) or not lines[i].strip()):
        if lines[i].strip():
            items.append(list_item(lines[i]))
        elif items and i + 1 < len(lines) and not re.match(r"^\d+\. ", lines[i + 1]):
            break
        i += 1
    return items, i


def list_item(line):
    """The SMARTS of a numbered-list line; a composition of several SMARTS is one recursive atom
    of them all, in their order."""
    texts = QUOTED.findall(line)
    if "composition of" in line:
        return "[" + ",".join(f"$({text})" for text in texts) + "]"
    return texts[0]


def display_rules(part_text):
    """The display-name replacements, in their order, from their table."""
    block = part_text[part_text.index("Display name (`QZScreenPatternDisplayName`)"):]
    rules = []
    for cells in table_rows(block):
        rules.append((QUOTED.search(cells[1]).group(1), QUOTED.search(cells[2]).group(1)))
    return rules


def make_display(rules):
    def display(smarts):
        name = smarts
        for target, replacement in rules:
            position = name.find(target)
            while position != -1:
                name = name[:position] + replacement + name[position + len(target):]
                position = name.find(target, position + 1)
        return name
    return display


def thresholds_of(text):
    match = re.search(r"thresholds? ((?:\d+(?:, )?)+)", text)
    return [int(t) for t in match.group(1).split(", ")] if match else [1]


def formula_values(text, slots):
    """The numbers of a rule such as "N = 2k + 8" over the slots k; an explicit list after a colon
    ("8, 10, 12") must agree with it ("1 to 6" and "6, 8, ..., 18" only abbreviate)."""
    match = re.search(r"\b[a-zA-Z] = (\d*)k(?: ([+-]) (\d+))?", text)
    factor = int(match.group(1) or 1)
    offset = int(match.group(3) or 0) * (-1 if match.group(2) == "-" else 1)
    values = [factor * k + offset for k in slots]
    listed = text.rsplit(":", 1)[-1].strip() if ":" in text else ""
    if listed and " to " not in listed and "..." not in listed:
        if [int(v) for v in listed.split(",")] != values:
            raise SystemExit(f"the rule and the list disagree: {text!r}")
    return values


def name_template(cell, previous):
    """The tokens of a name cell: quoted texts stay texts, bare letters name a number."""
    if cell.startswith("same form"):
        return previous
    tokens = []
    for quoted, variable in re.findall(r'"([^"]*)"|\b([a-zA-Z])\b', cell):
        tokens.append(("text", quoted) if not variable else ("number", variable))
    return tokens


def constants_of(text):
    return {name: int(value) for name, value in re.findall(r"\b([a-zA-Z]) = (\d+)\b(?!k)", text)
            if not re.search(rf"\b{name} = \d+k", text)}


def varying_of(text):
    match = re.search(r"\b([a-zA-Z]) = [^,:]*k[^,:]*", text)
    return match.group(1) if match else None


def listed_values(entry, variable):
    """The numbers an entry lists for variable: "c = 5, 6" or "c = 1 to 6"."""
    listed = entry.split(f"{variable} = ", 1)[1].strip()
    match = re.fullmatch(r"(\d+) to (\d+)", listed)
    if match:
        return list(range(int(match.group(1)), int(match.group(2)) + 1))
    return [int(v) for v in listed.split(",")]


def slot_range(text):
    match = re.search(r"(\d+)(?:-(\d+))?", text)
    first = int(match.group(1))
    return list(range(first, int(match.group(2) or first) + 1))


def common_group(layout, part_text, display, column):
    """The common ring and fragment group for the creator whose column of the differences table is
    column (0 for the Molecule creator, whose numbers the registration table itself gives)."""
    registration, rest = part_text.split("Registration sequence", 1)[1].split("Fused-ring single", 1)
    families = []  # name template, constant numbers, the rule of the varying number, slots
    template = None
    for index, slot, name, numbers in table_rows(registration):
        if slot == "none":
            break
        template = name_template(name, template)
        families.append({"template": template, "constants": constants_of(numbers),
                         "rule": numbers if "k" in numbers else None, "slots": slot_range(slot),
                         "first index": int(index.split("-")[0])})
    if column:
        for cells in table_rows(part_text.split("Differences by creator", 1)[1]):
            item, entry = cells[0], cells[column]
            for family in families:
                if family_matches(family, item):
                    slots = re.search(r"slots? (\d+(?:-\d+)?)", entry)
                    if slots:
                        family["slots"] = slot_range(slots.group(1))
                    if family["rule"] and "k" in entry:
                        family["rule"] = entry
                    elif family["rule"]:
                        family["listed"] = listed_values(entry, varying_of(family["rule"]))
    for family in families:
        if not column:
            layout.expect(family["first index"], "the common group")
        varying = varying_of(family["rule"]) if family["rule"] else None
        if "listed" in family:
            values = family["listed"]
        else:
            values = formula_values(family["rule"], family["slots"]) if varying else [None]
        if varying and len(values) != len(family["slots"]):
            raise SystemExit(f"{layout.creator}: {len(values)} numbers for "
                             f"{len(family['slots'])} slots in the common group")
        for slot, value in zip(family["slots"], values):
            numbers = dict(family["constants"])
            if varying:
                numbers[varying] = value
            name = "".join(text if kind == "text" else str(numbers[text])
                           for kind, text in family["template"])
            layout.add(name, slot=slot)
    for prefix, smarts_list, thresholds in fused_and_framework_lists(rest):
        for smarts in smarts_list:
            if thresholds:
                for t in thresholds:
                    layout.add(f"{prefix}{display(smarts)} ({t}X)", smarts=smarts, threshold=t)
            else:
                layout.add(prefix + display(smarts), smarts=smarts)


def family_matches(family, item):
    texts = [text for kind, text in family["template"] if kind == "text"]
    if item.startswith('"'):
        return bool(texts) and QUOTED.search(item).group(1) == texts[0]
    item_constants = constants_of(item)
    return bool(item_constants) and item_constants == family["constants"]


def fused_and_framework_lists(text):
    """(prefix, SMARTS list, thresholds or None) in registration order."""
    lines = text.splitlines()
    single, i = numbered_list(lines, 0)
    counted, i = numbered_list(lines, i)
    framework, _ = numbered_list(lines, i)
    return [("fused ring ", single, None), ("fused ring ", counted, [1, 2]),
            ("ring framework ", framework, None)]


class Walker:
    """Walks the registration sequence of one table section line by line. A line that introduces a
    numbered list says what the list registers; the list is then read and registered. Every
    registration index a line states is checked against the walk."""

    def __init__(self, layout, display):
        self.layout = layout
        self.display = display
        self.prefix = ""
        self.pending = None  # what the next numbered list registers
        self.fill = None     # placeholder loops of the templates just read

    def single(self, prefix, smarts):
        self.layout.add(prefix + self.display(smarts), smarts=smarts)

    def counted(self, prefix, smarts, thresholds):
        for t in thresholds:
            self.layout.add(f"{prefix}{self.display(smarts)} ({t}X)", smarts=smarts, threshold=t)

    def check(self, line):
        match = INDEX_RANGE.search(line)
        if match:
            self.layout.expect(int(match.group(1)), line[:70])

    def walk(self, text):
        lines = text.split("**Registration sequence**", 1)[-1].split("**Interfaces**", 1)[0]
        lines = lines.splitlines()
        i = 0
        while i < len(lines):
            line = lines[i]
            if re.match(r"^\d+\. ", line):
                if self.pending is None:
                    raise SystemExit(f"{self.layout.creator}: a list nobody introduced: {line}")
                items, i = numbered_list(lines, i)
                self.take_list(items)
                continue
            if line.startswith("|"):
                i = self.table(lines, i)
                continue
            self.statement(line)
            i += 1

    def take_list(self, items):
        kind, args = self.pending
        self.pending = None
        if kind == "skip":
            return
        if kind == "single":
            for smarts in items:
                self.single(args, smarts)
        elif kind == "counted templates":
            prefix, elements, thresholds = args
            for element in elements:
                for template in items:
                    self.counted(prefix, template.replace("[?]", element, 1), thresholds)
        elif kind == "templates":
            self.fill = items

    def statement(self, line):
        quoted = QUOTED.findall(line)
        lower = line.lower()
        group = re.match(r'^\*\*(?:Group|List) "([^"]*)"\*\*', line)
        if group:
            self.prefix = group.group(1)
            self.check(line)
            if line.startswith("**List"):
                self.pending = ("single", self.prefix)
            return
        if re.match(r'^(?:Prefix|[A-Z][a-z]+ \(prefix) "', line):
            self.prefix = quoted[0]
        if "without a bit" in lower or "without bits" in lower or line.startswith("- Uncommon"):
            self.pending = ("skip", None)
            return
        if re.match(r"^(?:Ethane )?(?:common|uncommon) list:", line, flags=re.I):
            self.pending = ("skip", None)
            return
        if line.startswith("- Generic pattern:"):
            self.check(line)
            self.counted(self.prefix, quoted[0], thresholds_of(line))
            return
        if line.startswith("- Common list"):
            self.check(line)
            first = re.search(r'first a counted pattern "([^"]*)" with ([^(]*)', line)
            if first:
                self.counted(self.prefix, first.group(1), thresholds_of(first.group(2)))
                self.check(line.split("then", 1)[1])
            instead = re.search(r'the prefix "([^"]*)" instead', line)
            self.pending = ("single", instead.group(1) if instead else self.prefix)
            return
        if line.startswith("- Atom list"):
            self.check(line)
            self.pending = ("single", self.prefix + quoted[-1])
            return
        if line.startswith("- Slot-bound names:"):
            for index, slot, text in re.findall(
                    r'registration index (\d+), feature slot (\d+), prefix followed by "([^"]*)"',
                    line):
                self.layout.expect(int(index), line[:70])
                self.layout.add(self.prefix + text, slot=int(slot))
            return
        listed = re.match(r'^(?:The )?"([^"]*)" list', line)
        if listed or re.search(r'the "([^"]*)" list of \d+ single-bit', line):
            self.prefix = (listed or re.search(r'the "([^"]*)" list', line)).group(1)
            self.check(line)
            self.pending = ("single", self.prefix)
            return
        if re.match(r"^Patterns \d+ to \d+ are built", line):
            self.check(line)
            # The line names the elements in their order, then again with the indexes they give.
            elements = list(dict.fromkeys(q for q in quoted if re.fullmatch(r"\[#\d+\]", q)))
            self.pending = ("counted templates", (self.prefix, elements, [1]))
            return
        if re.search(r"\(registration indexes \d+-\d+\): templates$", line):
            self.check(line)
            self.pending = ("templates", None)
            return
        if line.startswith("filled "):
            self.fill_templates(line)

    def fill_templates(self, line):
        loops = [(placeholder, QUOTED.findall(choices)) for placeholder, choices in re.findall(
            r'"(\[\?\d?\])" by ((?:"[^"]*"(?: then )?)+)', line)]
        prefix = re.search(r'(?:names |its name \()"([^"]*)" followed by', line).group(1)
        for smarts in fill_loops(self.fill, loops):
            self.single(prefix, smarts)
        self.fill = None

    def table(self, lines, i):
        header = [cell.strip() for cell in lines[i].strip().strip("|").split("|")]
        i += 2
        while i < len(lines) and lines[i].startswith("|"):
            cells = [cell.strip() for cell in lines[i].strip().strip("|").split("|")]
            self.table_row(header, cells)
            i += 1
        return i

    def table_row(self, header, cells):
        row = dict(zip(header, cells))
        if "Feature slot" in row:
            self.layout.expect(int(row["Registration index"]), str(cells))
            texts = QUOTED.findall(row.get("Name", row.get("Text after the prefix", "")))
            name = "".join(texts)
            if "Text after the prefix" in row:
                name = self.prefix + name
            self.layout.add(name, slot=int(row["Feature slot"]))
        elif "SMARTS" in row and "Thresholds" in row:
            self.layout.expect(int(row["Registration indexes"].split("-")[0]), str(cells))
            self.counted(self.prefix, QUOTED.search(row["SMARTS"]).group(1),
                         [int(t) for t in row["Thresholds"].split(",")])
        elif "Count name" in row:
            self.layout.expect(int(row["Registration indexes"].split("-")[0]), str(cells))
            name = "".join(self.count_name_part(part) for part in row["Count name"].split(" + "))
            thresholds = [int(t) for t in row["Thresholds"].split(",")]
            if thresholds == [1]:
                self.layout.add(name, threshold=1)
            else:
                for t in thresholds:
                    self.layout.add(f"{name} ({t}X)", threshold=t)
        else:
            raise SystemExit(f"{self.layout.creator}: a table this walk does not read: {header}")

    @staticmethod
    def count_name_part(part):
        part = part.strip()
        return QUOTED.fullmatch(part).group(1) if QUOTED.fullmatch(part) else part


class Collector:
    """Collects the names of table sections that state each name's registration index (or a rule
    for it) instead of listing names in registration order; the names are then registered sorted
    by index, and the indexes must run on without a gap or a repeat."""

    def __init__(self, layout, display):
        self.layout = layout
        self.display = display
        self.entries = []  # (index, name, slot, smarts, threshold)
        self.exo_next = None      # the next registration index of the ring exo list
        self.exo_elements = []    # the element texts of the ring exo templates

    def add(self, index, name, slot=None, smarts=None, threshold=None):
        self.entries.append((index, name, slot, smarts, threshold))

    def singles(self, first, prefix, smarts_list, last=None):
        for offset, smarts in enumerate(smarts_list):
            self.add(first + offset, prefix + self.display(smarts), smarts=smarts)
        if last is not None and first + len(smarts_list) - 1 != last:
            raise SystemExit(f"{self.layout.creator}: {len(smarts_list)} patterns for the "
                             f"registration indexes {first} to {last}")

    def finish(self):
        for index, name, slot, smarts, threshold in sorted(self.entries):
            self.layout.expect(index, name)
            self.layout.add(name, slot=slot, smarts=smarts, threshold=threshold)

    def section(self, text):
        lines = text.splitlines()
        i = 0
        while i < len(lines):
            if lines[i].startswith("|"):
                header = [cell.strip() for cell in lines[i].strip().strip("|").split("|")]
                rows = []
                i += 2
                while i < len(lines) and lines[i].startswith("|"):
                    rows.append([cell.strip() for cell in lines[i].strip().strip("|").split("|")])
                    i += 1
                self.table(header, rows, text)
                continue
            self.paragraph(lines, i, text)
            i += 1

    def table(self, header, rows, text):
        if "Names, in slot order" in header or header == ["Slot", "Name"]:
            for row in rows:
                cells = dict(zip(header, row))
                slots = slot_range(cells.get("Feature slots", cells.get("Slot")))
                names_cell = cells.get("Names, in slot order", cells.get("Name"))
                names = QUOTED.findall(names_cell) or referenced_names(names_cell, slots, text)
                if len(names) != len(slots):
                    raise SystemExit(f"{self.layout.creator}: {len(names)} names for slots {slots}")
                for slot, name in zip(slots, names):
                    self.add(index_of_slot(slot, text), name, slot=slot)
        elif "Count name" in header:
            substitutes = count_name_substitutes(text)
            for row in rows:
                cells = dict(zip(header, row))
                number = int(cells["#"])
                name = "".join(substitutes[number] if part.strip() == "S" else
                               Walker.count_name_part(part) for part in cells["Count name"].split(" + "))
                self.count_bits(int(cells["Registration indexes"].split("-")[0]), name,
                                [int(t) for t in cells["Thresholds"].split(",")])
        elif header[:2] == ["Index", "Name"] and "Thresholds" in header:
            for row in rows:
                cells = dict(zip(header, row))
                name = "".join(Walker.count_name_part(part) for part in
                               cells["Name"].replace(" (loop)", "").split(" + "))
                self.count_bits(int(cells["Index"]), name,
                                [int(t) for t in cells["Thresholds"].split(",")])
        elif header == ["Slot", "Name", "Slot", "Name"]:
            pairs = [(int(row[c]), QUOTED.search(row[c + 1]).group(1)) for row in rows for c in (0, 2)]
            for first, last, index in re.findall(r"\((\d+) to (\d+)\) (?:take registration indexes )?"
                                                 r"(\d+) to \d+", text):
                for slot, name in pairs:
                    if int(first) <= slot <= int(last):
                        self.add(int(index) + slot - int(first), name, slot=slot)
        elif header[:2] == ["Group prefix", "Generic SMARTS"]:
            for row in rows:
                self.substitution_group(row, text)
        elif header == ["Row", "SMARTS", "Thresholds"]:
            first = int(re.search(r"Ring exo pattern list \(registration indexes (\d+)", text).group(1))
            self.exo_next = first
            for row in rows:
                self.counted_row(QUOTED.search(row[1]).group(1),
                                 [int(t) for t in row[2].split(",")])
        elif header[:3] == ["Registration indexes", "Feature slots", "Content"]:
            for row in rows:
                first = int(row[0].split("-")[0])
                last = int(row[0].split("-")[-1])
                if row[1] != "none":
                    slots = slot_range(row[1])
                    for offset, (slot, name) in enumerate(zip(slots, QUOTED.findall(row[2]))):
                        self.add(first + offset, name, slot=slot)
                    continue
                listed = re.match(r'^(.*? list), prefix "([^"]*)"', row[2])
                body = list_paragraph(text, listed.group(1))
                if "Templates, in order:" in body:
                    smarts_list = fill_paragraph_templates(body)
                else:
                    smarts_list = QUOTED.findall(body.split(":", 1)[1])
                self.singles(first, listed.group(2), smarts_list, last)

    def smarts_paragraph(self, line, lines, i, text):
        """The prose forms of the SMARTS creator's sections."""
        following = next((later for later in lines[i + 1:] if later.strip()), "")
        rows = re.match(r"^Rows (\d+) to (\d+) \((?:threshold 1|thresholds ([\d, ]+)) each\)", line)
        if rows:
            quoted = QUOTED.findall(line)
            thresholds = [int(t) for t in rows.group(3).split(",")] if rows.group(3) else [1]
            templates = [q for q in quoted if "[?]" in q and q != "[?]"]
            if templates:
                elements = [q for q in quoted if re.fullmatch(r"\[#\d+\]", q)] or self.exo_elements
                self.exo_elements = list(dict.fromkeys(elements))
                smarts_list = [t.replace("[?]", e, 1) for e in self.exo_elements for t in templates]
            else:
                smarts_list = quoted
            if len(smarts_list) != int(rows.group(2)) - int(rows.group(1)) + 1:
                raise SystemExit(f"{self.layout.creator}: {len(smarts_list)} exo rows for {line[:40]}")
            for smarts in smarts_list:
                self.counted_row(smarts, thresholds)
            return
        sulfur = re.findall(r'slot (\d+) is ((?:"[^"]*"(?: \+ )?)+) \(index (\d+)', line)
        for slot, parts, index in sulfur:
            self.add(int(index), "".join(QUOTED.findall(parts)), slot=int(slot))
        named = re.match(r"^[^(]* slot names \(indexes (\d+) to (\d+)\): (.*)$", line)
        if named:
            pairs = re.findall(r'(\d+) "([^"]*)"', named.group(3))
            for offset, (slot, name) in enumerate(pairs):
                self.add(int(named.group(1)) + offset, name, slot=int(slot))
        listed = re.match(r'^[^"]* pattern list, prefix "([^"]*)": (\d+) rows?, registration '
                          r"index(?:es)? (\d+)(?: to (\d+))?:$", line)
        if listed:
            self.singles(int(listed.group(3)), listed.group(1), QUOTED.findall(following),
                         int(listed.group(4) or listed.group(3)))
        propane = re.match(r"^'propane' pattern list, in order", line)
        if propane:
            first = int(re.search(r"'propane' pattern list \(indexes (\d+) to (\d+)\)", text).group(1))
            self.singles(first, "'propane' ", QUOTED.findall(following))
            for slot, index in re.findall(r"slot (\d+) \(index (\d+)\)", text):
                name = re.search(rf'[Ff]eature slot {slot}: ((?:"[^"]*"(?: followed by )?)+)', text)
                self.add(int(index), "".join(QUOTED.findall(name.group(1))), slot=int(slot))
        butane = re.search(r"entry k registers index (\d+) \+ k", line)
        if butane:
            items, _ = numbered_list(lines, i + 1)
            prefix = re.search(r'with the prefix "([^"]*)"', text).group(1)
            self.singles(int(butane.group(1)) + 1, prefix, items)

    def count_bits(self, first, name, thresholds):
        """The records of a counted name, as the creators' AddCountBits names them."""
        if thresholds == [1]:
            self.add(first, name, threshold=1)
            return
        for offset, t in enumerate(thresholds):
            self.add(first + offset, f"{name} ({t}X)", threshold=t)

    def counted_row(self, smarts, thresholds):
        """The next row of the ring exo list: one name per threshold."""
        for t in thresholds:
            self.add(self.exo_next, f"ring exo {self.display(smarts)} ({t}X)", smarts=smarts,
                     threshold=t)
            self.exo_next += 1

    def substitution_group(self, row, text):
        prefix = QUOTED.search(row[0]).group(1)
        generic = QUOTED.search(row[1]).group(1)
        thresholds = [int(t) for t in row[2].split(",")]
        first, last = (int(v) for v in row[3].split("-"))
        slots = re.findall(r'(\d+) \(prefix \+ "([^"]*)"\)', row[4])
        lists = group_lists(text, prefix.strip())
        index = first
        for t in thresholds:
            self.add(index, f"{prefix}{self.display(generic)} ({t}X)", smarts=generic, threshold=t)
            index += 1
        for smarts in lists["common"]:
            self.add(index, lists["common prefix"] + self.display(smarts), smarts=smarts)
            index += 1
        for slot, text_after in slots:
            self.add(index, prefix + text_after, slot=int(slot))
            index += 1
        for smarts in lists["atom"]:
            self.add(index, prefix + "atom " + self.display(smarts), smarts=smarts)
            index += 1
        if index - 1 != last:
            raise SystemExit(f"{self.layout.creator}: the {prefix!r} group ends at {index - 1}, "
                             f"not {last}")

    def paragraph(self, lines, i, text):
        line = lines[i]
        self.smarts_paragraph(line, lines, i, text)
        match = re.match(r"^Ring-substituent patterns \(registration indexes (\d+) to (\d+)", line)
        if not match:
            return
        bullets = {}
        for bullet in lines[i + 1:]:
            found = re.match(r"^- (Template|Element) list ([A-Z])", bullet)
            if found:
                bullets[(found.group(1), found.group(2))] = QUOTED.findall(bullet.split(":", 1)[1])
            elif bullet.strip() and not bullet.startswith("- "):
                prefix = re.search(r'the name is "([^"]*)" followed by', bullet)
                if prefix:
                    break
        smarts_list = []
        for letter in sorted({letter for _, letter in bullets}):
            for element in bullets[("Element", letter)]:
                for template in bullets[("Template", letter)]:
                    smarts_list.append(template.replace("[?]", element, 1))
        self.singles(int(match.group(1)), prefix.group(1), smarts_list, int(match.group(2)))


def group_lists(text, title):
    """The common, uncommon and atom lists of a substitution group, from the paragraph headed by
    the group's prefix, and the prefix of its common-list names."""
    match = re.search(rf"^{re.escape(title)}(?: \(common list names begin with \"([^\"]*)\"\))?:$"
                      r"((?:\n- [^\n]*)+)", text, flags=re.M)
    lists = {"common prefix": match.group(1) or title + " "}
    for kind, items in re.findall(r"^- (common|uncommon|atom): (.*)$", match.group(2), flags=re.M):
        lists[kind] = QUOTED.findall(items)
    return lists


def referenced_names(cell, slots, text):
    """The names of a paragraph such as "Nitrogen names, feature slots 245 to 286 in order: ..."
    that a cell such as "the 42 nitrogen names below" refers to."""
    match = re.search(rf"^[^\n]* names, feature slots {slots[0]} to {slots[-1]} in (?:this )?order: "
                      r"(.*)$", text, flags=re.M)
    if not match:
        raise SystemExit(f"no name paragraph for slots {slots[0]} to {slots[-1]} ({cell})")
    # A remark in parentheses may follow the list and quote a word of the names.
    return QUOTED.findall(match.group(1).split(". (", 1)[0])


def index_of_slot(slot, text):
    """The registration index of a slot-bound name by the section's rule for it."""
    for first, last, offset in re.findall(r"[Ff]or (?:feature )?slots (\d+) to (\d+) (?:the "
                                          r"registration index|it) is the slot plus (\d+)", text):
        if int(first) <= slot <= int(last):
            return slot + int(offset)
    match = re.search(r"registration index is the feature slot plus (\d+)|"
                      r"registration index = slot \+ (\d+)", text)
    if not match:
        raise SystemExit(f"no registration index rule for slot {slot}")
    return slot + int(match.group(1) or match.group(2))


def count_name_substitutes(text):
    """Setter row number -> what S stands for in its count name."""
    substitutes = {}
    for name, first, last in re.findall(r'"([^"]*)" in rows (\d+) to (\d+)', text):
        for row in range(int(first), int(last) + 1):
            substitutes[row] = name
    return substitutes


def list_paragraph(text, title):
    match = re.search(rf"^{re.escape(title[0].upper() + title[1:])} \(registration indexes[^\n]*$",
                      text, flags=re.M)
    if not match:
        raise SystemExit(f"no paragraph for the {title}")
    return match.group(0)


def fill_paragraph_templates(body):
    """Templates filled by the placeholder loops a paragraph states, outermost loop first."""
    templates = QUOTED.findall(body.split("Templates, in order:", 1)[1].split(". For", 1)[0])
    loops = [(placeholder, QUOTED.findall(choices))
             for placeholder, choices in re.findall(r'"(\[\?\d?\])" in \(([^)]*)\)', body)]
    if not loops:
        element = re.search(r"the element in \(([^)]*)\)", body)
        loops = [("[?]", QUOTED.findall(element.group(1)))]
    return fill_loops(templates, loops)


def fill_loops(templates, loops):
    """Every template filled for every choice of the placeholder loops (placeholder, choices),
    the first loop outermost and the templates innermost; each fill replaces the first
    occurrence of its placeholder."""
    combos = [[]]
    for placeholder, choices in loops:
        combos = [combo + [(placeholder, choice)] for combo in combos for choice in choices]
    filled = []
    for combo in combos:
        for template in templates:
            for placeholder, choice in combo:
                template = template.replace(placeholder, choice, 1)
            filled.append(template)
    return filled


def main():
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    document = pathlib.Path(sys.argv[1]).read_text(encoding="utf-8")
    out_dir = pathlib.Path(sys.argv[2])
    found = sections(document)
    display = make_display(display_rules(section(found, "Screen patterns")))
    anchors = permutation_anchors(section(found, "Screen bit layout"))
    common = section(found, "Common ring and fragment features")
    for creator, title, column, walked in (("molecule", "Molecule", 0, True),
                                           ("mdl", "MDL", 2, False),
                                           ("smarts", "SMARTS", 3, False)):
        layout = Layout(creator)
        common_group(layout, common, display, column)
        if walked:
            for body in table_sections(found, title):
                walker = Walker(layout, display)
                prefix = re.search(r'with the prefix "([^"]*)"', body)
                if prefix:
                    walker.prefix = prefix.group(1)
                walker.walk(body)
        else:
            collector = Collector(layout, display)
            for body in table_sections(found, title):
                collector.section(body)
            collector.finish()
        layout.write(out_dir / f"{creator}.tsv", anchors[creator])
        print(f"{creator}: {len(layout.rows)} names")


if __name__ == "__main__":
    main()
