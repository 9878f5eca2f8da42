#!/usr/bin/env python3
"""python3's email module on the MIME tests' messages.

  python_email.py read FILE    prints the message's From, Subject and, for each leaf part, its type,
                               file name and decoded bytes in hex
  python_email.py write FILE   writes a message: a quoted-printable text, an encoded-word Subject and two
                               attachments (the bytes 0 to 255 as plan.pdf, a CSV text as list.csv)
"""

import email
import email.message
import email.policy
import sys


def read(path):
    with open(path, "rb") as file:
        message = email.message_from_binary_file(file, policy=email.policy.default)
    print(f"from: {message['From']}")
    print(f"subject: {message['Subject']}")
    for part in message.walk():
        if not part.is_multipart():
            print(f"part: {part.get_content_type()} {part.get_filename() or '-'} {part.get_payload(decode=True).hex()}")


def write(path):
    message = email.message.EmailMessage(policy=email.policy.SMTP)
    message["From"] = "Anna Berg <anna@school.example>"
    message["To"] = "office@school.example"
    message["Subject"] = "Stundenplan f\u00fcr Klasse 7b"
    message.set_content("Gr\u00fc\u00dfe an alle,\nder Plan = neu.\n", cte="quoted-printable")
    message.add_attachment(bytes(range(256)), maintype="application", subtype="pdf", filename="plan.pdf")
    message.add_attachment(b"a;b\r\n1;2\r\n", maintype="text", subtype="csv", filename="list.csv")
    with open(path, "wb") as file:
        file.write(message.as_bytes())


{"read": read, "write": write}[sys.argv[1]](sys.argv[2])
