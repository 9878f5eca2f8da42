"""Cases of report sums, reckoned with the decimal module. One line per case, tab-separated: the total of
all texts, the total once the last text is taken away again, then the texts in the order they are added.
The texts are of the forms the reports write: decimals, "h:mm", "n (h:mm)", and lists split by the
fraction slash (U+2044), perhaps after a left-to-right mark, whose fields may carry a word before the
value or, in usage texts, a percentage after it."""
import random
from decimal import Decimal

SLASH = "\u2044"
LRM = "\u200e"
JOIN = " " + SLASH + " "


def decimal_text(value):
    return "0" if value == 0 else format(value.normalize(), "f")


def duration_text(minutes):
    sign = "-" if minutes < 0 else ""
    return "%s%d:%02d" % (sign, abs(minutes) // 60, abs(minutes) % 60)


def minutes_of(text):
    hours, minutes = text.split(":")
    return int(hours) * 60 + int(minutes)


class Sum:
    def __init__(self):
        self.value = Decimal(0)
        self.minutes = 0
        self.parts = []

    def text(self):
        if self.parts:
            return JOIN.join(part.text() for part in self.parts)
        if self.value == 0 or self.minutes < 1:
            return duration_text(self.minutes) if self.minutes >= 1 else decimal_text(self.value)
        return "%s (%s)" % (decimal_text(self.value), duration_text(self.minutes))

    def add_plain(self, text, sign):
        """A text without slashes: a number before a bracket counts only when a space ends it; a bracket
        counts only as a length."""
        value, minutes = Decimal(0), 0
        if "(" in text:
            before = text[:text.index("(")]
            if " " in before:
                value = Decimal(text[:text.index(" ")])
            inner = text[text.index("(") + 1:text.index(")")]
            if ":" in inner:
                minutes = minutes_of(inner)
        elif ":" in text:
            minutes = minutes_of(text)
        elif text:
            value = Decimal(text)
        self.value += sign * value
        self.minutes += sign * minutes

    def add(self, text, sign):
        if SLASH not in text:
            (self.parts[0] if self.parts else self).add_plain(text, sign)
            return
        fields = text.split(SLASH)
        if not self.parts:
            first = Sum()
            first.value, first.minutes = self.value, self.minutes
            self.parts = [first]
        while len(self.parts) < len(fields):
            self.parts.append(Sum())
        for part, field in zip(self.parts, fields):
            part.add_plain(field.strip(" " + LRM).rsplit(" ", 1)[-1], sign)


def plain_text(rng):
    value = Decimal(rng.randint(0, 4000)) / (10 ** rng.choice([0, 0, 1, 2, 3]))
    minutes = rng.randint(0, 900)
    form = rng.choice(["decimal", "time", "both"])
    if form == "decimal":
        return str(value)
    if form == "time":
        return duration_text(minutes)
    return "%s (%s)" % (value, duration_text(minutes))


def field_text(rng, last):
    choice = rng.random()
    if last and choice < 0.3:
        return "%d (%d%%)" % (rng.randint(0, 40), rng.randint(0, 150))
    text = plain_text(rng)
    if choice < 0.5 and "(" not in text:
        return rng.choice(["Mon", "used", "x"]) + " " + text
    return text


def list_text(rng):
    fields = rng.randint(2, 4)
    prefix = LRM if rng.random() < 0.3 else ""
    return prefix + JOIN.join(field_text(rng, index == fields - 1) for index in range(fields))


def main():
    rng = random.Random(2044)
    for _ in range(400):
        total = Sum()
        uses_lists = rng.random() < 0.5
        texts = []
        for index in range(rng.randint(1, 6)):
            text = list_text(rng) if uses_lists and index > 0 and rng.random() < 0.7 else plain_text(rng)
            total.add(text, 1)
            texts.append(text)
        after_all = total.text()
        total.add(texts[-1], -1)
        print("\t".join([after_all, total.text()] + texts))


if __name__ == "__main__":
    main()
