#!/usr/bin/python3
"""Extracts the screen creators' feature lists from the reference text, once, into TSV files.

For each creator the output holds one row per registered feature name, in registration order:
registration index, name, feature slot ("-" for none), SMARTS ("-" for a name without a pattern)
and threshold ("-" for a single-bit pattern or a plain slot name). The lists are read from the
reference's tables and numbered lists and built by its own rules (display names from its
replacement table, names from the number rules of the common group, templates filled element by
element), never typed in by hand; every registration index the reference states is checked against
the position the walk reaches.

Usage: screen_golden_lists.py REFERENCE OUT_DIR
Writes OUT_DIR/molecule.tsv, mdl.tsv and smarts.tsv. The Molecule creator's sections list their
names in registration order and are walked; the MDL and SMARTS creators' sections state each name's
index or a rule for it and are collected and sorted.
"""
import pathlib
import re
import sys

from screen_reference import (QUOTED, Layout, NameSink, Walker, fill_loops, make_display,
                           display_rules, numbered_list, permutation_anchors, section, sections,
                           table_rows, table_sections, walk_tables)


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
            walk_tables(found, title, NameSink(layout, display))
        else:
            collector = Collector(layout, display)
            for body in table_sections(found, title):
                collector.section(body)
            collector.finish()
        layout.write(out_dir / f"{creator}.tsv", anchors[creator])
        print(f"{creator}: {len(layout.rows)} names")


if __name__ == "__main__":
    main()
