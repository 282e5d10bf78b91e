"""Reads the screen creators' feature tables from the reference text: its sections, tables and
numbered lists, its display-name rules, and the walk over a creator's table sections that turns
each line into the registrations it stands for, for the golden name lists of
tests/tools/screen_golden_lists.py.

A walk reports to a sink, in registration order: slot(name, slot) for a name bound to a feature
slot, patterns(step) for one pattern-builder call (a Patterns), setter(cells, name, thresholds) for
one setter row, expect(index, where) for every registration index the reference states, and
section(heading) when a table section begins. NameSink turns these into the names registered.
"""
import dataclasses
import re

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
        """The reference says the next name takes registration index first."""
        if first != len(self.rows):
            raise SystemExit(f"{self.creator}: {where}: the reference gives registration index "
                             f"{first}, the walk is at {len(self.rows)}")

    def write(self, path, anchors):
        """anchors: registration index -> the physical bit the reference gives for it."""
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
    permutation table, the only entries the reference lists."""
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
    """(title, text) of every top-level section of the reference, in reference order."""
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


@dataclasses.dataclass
class Patterns:
    """One pattern-builder call of a creator's table, in registration order."""
    kind: str        # "generic" (one counted pattern owned alone), "counted" (one counted pattern
                     # appended to a list), "single" (single-bit patterns) or "bitless"
    group: str       # the prefix of the group or list the walk is in
    role: str        # "generic", "common", "uncommon" or "atom" in a group, "list" for a plain
                     # list; a bitless list outside a group is named by its words ("tertiary common")
    prefix: str      # the prefix of the names registered ("" for bitless patterns)
    smarts: list
    thresholds: list = None  # counted kinds only


class NameSink:
    """The names a walk registers, added to a Layout, with the walk's index checks."""

    def __init__(self, layout, display):
        self.layout = layout
        self.display = display

    def section(self, heading):
        pass

    def expect(self, first, where):
        self.layout.expect(first, where)

    def slot(self, name, slot):
        self.layout.add(name, slot=slot)

    def patterns(self, step):
        for smarts in step.smarts:
            if step.kind == "single":
                self.layout.add(step.prefix + self.display(smarts), smarts=smarts)
            elif step.kind in ("generic", "counted"):
                for t in step.thresholds:
                    self.layout.add(f"{step.prefix}{self.display(smarts)} ({t}X)", smarts=smarts,
                                    threshold=t)

    def setter(self, cells, name, thresholds):
        if thresholds == [1]:
            self.layout.add(name, threshold=1)
            return
        for t in thresholds:
            self.layout.add(f"{name} ({t}X)", threshold=t)


def walk_tables(found, creator_title, sink):
    """Walks every table section of a creator whose sections list their registrations in order."""
    for heading, body in found:
        if not heading.startswith(creator_title + " screen table:"):
            continue
        sink.section(heading)
        walker = Walker(sink)
        prefix = re.search(r'with the prefix "([^"]*)"', body)
        if prefix:
            walker.prefix = prefix.group(1)
        walker.walk(body)


class Walker:
    """Walks the registration sequence of one table section line by line. A line that introduces a
    numbered list says what the list registers; the list is then read and reported. Every
    registration index a line states is reported for checking."""

    def __init__(self, sink):
        self.sink = sink
        self.prefix = ""
        # What the next numbered list is: a Patterns to fill, "templates" for placeholder loops
        # to come, or the list of elements that fill each template in turn (threshold 1).
        self.pending = None
        self.fill = None     # the templates just read, for the placeholder loops that follow

    def step(self, kind, role, prefix, smarts, thresholds=None):
        self.sink.patterns(Patterns(kind, self.prefix, role, prefix, smarts, thresholds))

    def expect_list(self, kind, role, prefix):
        self.pending = Patterns(kind, self.prefix, role, prefix, [])

    def check(self, line):
        match = INDEX_RANGE.search(line)
        if match:
            self.sink.expect(int(match.group(1)), line[:70])

    def walk(self, text):
        lines = text.split("**Registration sequence**", 1)[-1].split("**Interfaces**", 1)[0]
        lines = lines.splitlines()
        i = 0
        while i < len(lines):
            line = lines[i]
            if re.match(r"^\d+\. ", line):
                if self.pending is None:
                    raise SystemExit(f"a list nobody introduced: {line}")
                items, i = numbered_list(lines, i)
                self.take_list(items)
                continue
            if line.startswith("|"):
                i = self.table(lines, i)
                continue
            self.statement(line)
            i += 1

    def take_list(self, items):
        pending, self.pending = self.pending, None
        if pending == "templates":
            self.fill = items
            return
        if isinstance(pending, list):  # the elements that fill the templates, in their order
            for element in pending:
                for template in items:
                    self.step("counted", "list", self.prefix,
                              [template.replace("[?]", element, 1)], [1])
            return
        pending.smarts = items
        self.sink.patterns(pending)

    def statement(self, line):
        quoted = QUOTED.findall(line)
        lower = line.lower()
        group = re.match(r'^\*\*(?:Group|List) "([^"]*)"\*\*', line)
        if group:
            self.prefix = group.group(1)
            self.check(line)
            if line.startswith("**List"):
                self.expect_list("single", "list", self.prefix)
            return
        if re.match(r'^(?:Prefix|[A-Z][a-z]+ \(prefix) "', line):
            self.prefix = quoted[0]
        if "without a bit" in lower or "without bits" in lower or line.startswith("- Uncommon"):
            named = re.search(r"(?:^|- |the )((?:[a-z]+ )?(?:common|uncommon)) list", lower)
            self.expect_list("bitless", named.group(1), "")
            return
        if re.match(r"^(?:Ethane )?(?:common|uncommon) list:", line, flags=re.I):
            self.expect_list("bitless", lower.split(" list:", 1)[0], "")
            return
        if line.startswith("- Generic pattern:"):
            self.check(line)
            self.step("generic", "generic", self.prefix, [quoted[0]], thresholds_of(line))
            return
        if line.startswith("- Common list"):
            self.check(line)
            first = re.search(r'first a counted pattern "([^"]*)" with ([^(]*)', line)
            if first:
                self.step("counted", "common", self.prefix, [first.group(1)],
                          thresholds_of(first.group(2)))
                self.check(line.split("then", 1)[1])
            instead = re.search(r'the prefix "([^"]*)" instead', line)
            self.expect_list("single", "common", instead.group(1) if instead else self.prefix)
            return
        if line.startswith("- Atom list"):
            self.check(line)
            self.expect_list("single", "atom", self.prefix + quoted[-1])
            return
        if line.startswith("- Slot-bound names:"):
            for index, slot, text in re.findall(
                    r'registration index (\d+), feature slot (\d+), prefix followed by "([^"]*)"',
                    line):
                self.sink.expect(int(index), line[:70])
                self.sink.slot(self.prefix + text, int(slot))
            return
        listed = re.match(r'^(?:The )?"([^"]*)" list', line)
        if listed or re.search(r'the "([^"]*)" list of \d+ single-bit', line):
            self.prefix = (listed or re.search(r'the "([^"]*)" list', line)).group(1)
            self.check(line)
            self.expect_list("single", "list", self.prefix)
            return
        if re.match(r"^Patterns \d+ to \d+ are built", line):
            self.check(line)
            # The line names the elements in their order, then again with the indexes they give.
            elements = list(dict.fromkeys(q for q in quoted if re.fullmatch(r"\[#\d+\]", q)))
            self.pending = elements
            return
        if re.search(r"\(registration indexes \d+-\d+\): templates$", line):
            self.check(line)
            self.pending = "templates"
            return
        if line.startswith("filled "):
            self.fill_templates(line)

    def fill_templates(self, line):
        loops = [(placeholder, QUOTED.findall(choices)) for placeholder, choices in re.findall(
            r'"(\[\?\d?\])" by ((?:"[^"]*"(?: then )?)+)', line)]
        prefix = re.search(r'(?:names |its name \()"([^"]*)" followed by', line).group(1)
        self.prefix = prefix
        self.step("single", "list", prefix, fill_loops(self.fill, loops))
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
            self.sink.expect(int(row["Registration index"]), str(cells))
            texts = QUOTED.findall(row.get("Name", row.get("Text after the prefix", "")))
            name = "".join(texts)
            if "Text after the prefix" in row:
                name = self.prefix + name
            self.sink.slot(name, int(row["Feature slot"]))
        elif "SMARTS" in row and "Thresholds" in row:
            self.sink.expect(int(row["Registration indexes"].split("-")[0]), str(cells))
            self.step("counted", "list", self.prefix, [QUOTED.search(row["SMARTS"]).group(1)],
                      [int(t) for t in row["Thresholds"].split(",")])
        elif "Count name" in row:
            self.sink.expect(int(row["Registration indexes"].split("-")[0]), str(cells))
            name = "".join(self.count_name_part(part) for part in row["Count name"].split(" + "))
            self.sink.setter(row, name, [int(t) for t in row["Thresholds"].split(",")])
        else:
            raise SystemExit(f"a table this walk does not read: {header}")

    @staticmethod
    def count_name_part(part):
        part = part.strip()
        return QUOTED.fullmatch(part).group(1) if QUOTED.fullmatch(part) else part
