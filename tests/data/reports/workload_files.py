# Writes the workload files of the test with the csv module into the folder named first, and prints the
# tree and the quotas that reading them should give as JSON. The activity types follow the folder.
import csv
import json
import os
import re
import sys
from decimal import Decimal

root, types = sys.argv[1], sys.argv[2:]
departments = ['Preschool', 'Elementary', 'Middle', 'High']
# The last header field names a type; "Other" names none, and no header names the third type.
files = [
    ('user/SchoolWorkload.csv', ['Code', 'Title', 'Department', types[0], 'Other', types[1]], [
        ['T1', 'Teacher;Senior;Head', 'High', '10', '99', '4'],
        ['T5', 'Teacher;Senior;Head', 'High', '8', '', '2'],
        ['T2', 'Teacher', 'Arts', '5', '', '2'],
        ['T3', ' Teacher ', 'Preschool', '1', '7', '1'],
        ['T6', 'Teacher', 'Preschool', '1', '', '1'],
    ]),
    # Found, then gone before it is read.
    ('user/TermWorkload.csv', ['Code', 'Title', 'Department', types[0]], [['T9', 'Teacher', 'High', '1']]),
    # Read after the user's folder: its T1 is the later line.
    ('program/AShippedWorkload.csv', ['Code', 'Title', 'Department', types[1], types[0]], [
        ['T1', 'Teacher', 'Elementary', '3', '6'],
        ['T4', 'Teacher', 'High', '2'],
    ]),
]
for path, header, rows in files:
    os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
    with open(os.path.join(root, path), 'w', newline='', encoding='utf-8') as f:
        writer = csv.writer(f)
        writer.writerow(header)
        writer.writerows(rows)

jobs = {}
named = set()
for path, header, rows in files:
    if path == 'user/TermWorkload.csv':
        continue
    type_at = {pos: types.index(name.strip()) for pos, name in enumerate(header) if pos >= 3 and name.strip() in types}
    named.update(type_at.values())
    for line, row in enumerate(rows, 1):
        cells = [''] * len(types)
        for pos, t in type_at.items():
            if pos < min(len(row), len(header)):
                cells[t] = row[pos].strip()
        code = row[0].strip()
        jobs.pop(code, None)
        jobs[code] = {'department': row[2].strip(), 'line': line, 'cells': cells,
                      'path': [part.strip() for part in row[1].split(';') if part.strip()]}


def natural(text):
    return [int(part) if part.isdigit() else part.lower() for part in re.split(r'(\d+)', text)]


def node(text, value):
    return {'text': text, 'value': value, 'bold': True, 'span': len(types), 'children': {}}


top = {}
for code, job in jobs.items():
    department = job['department']
    level = top.setdefault(department, node(department, departments.index(department) if department in departments else 0))
    for part in job['path']:
        level = level['children'].setdefault(part, node(part, 0))
    level = level['children'].setdefault('Quota', node('Quota', -1))
    level['children'][code] = {'text': code, 'cells': job['cells'], 'style': 0x4400, 'bold1': True}


def ordered(children):
    nodes = sorted((c for c in children.values() if 'children' in c), key=lambda c: (c['value'], natural(c['text'])))
    leaves = sorted((c for c in children.values() if 'children' not in c), key=lambda c: natural(c['text']), reverse=True)
    leaves.sort(key=lambda c: [Decimal(cell or '0') for cell in c['cells']])
    for c in nodes:
        c['children'] = ordered(c['children'])
    return nodes + leaves


print(json.dumps({
    'columns': [{'title': 'Job Code', 'share': 40}]
    + [{'title': t, 'share': 10 if i in named else 0} for i, t in enumerate(types)],
    'tree': ordered(top),
    'quotas': {code: {'department': job['department'], 'line': job['line'],
                      'counts': [int(cell or '0') for cell in job['cells']]} for code, job in jobs.items()},
}))
