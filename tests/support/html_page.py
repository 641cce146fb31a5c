"""The one reader of the kit's HTML pages for the Python tests: a page read
with the standard library's HTML parser into the parts the tests look at.

    page = HtmlPage.read("figures/index.html")     # or HtmlPage.from_text(text)
    page.rows      # each table row: {"id", "class", "cells": [<td> text], "links": [href]}
    page.links     # every <a href>, in order
    page.images    # every <img>: {"src", "data-load", ...}
    page.tags      # every start tag's name, in order
    page.text, page.title, page.h1, page.body   # texts; <body>'s attributes
"""
import html.parser
import re


class HtmlPage(html.parser.HTMLParser):

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.tags, self.links, self.images, self.rows = [], [], [], []
        self.text = self.title = self.h1 = ""
        self.body = {}
        self._open = []  # the elements the parser is in
        self._cell = None  # the text of the table cell being read

    @classmethod
    def read(cls, path):
        with open(path, encoding="utf-8") as f:
            return cls.from_text(f.read())

    @classmethod
    def from_text(cls, text):
        page = cls()
        page.feed(text)
        page.close()
        return page

    def handle_starttag(self, tag, attributes):
        attributes = dict(attributes)
        self.tags.append(tag)
        self._open.append(tag)
        if tag == "body":
            self.body = attributes
        elif tag == "tr":
            self.rows.append({"id": attributes.get("id"), "class": attributes.get("class"),
                              "cells": [], "links": []})
        elif tag == "td" and "tr" in self._open:
            self._cell = ""
        elif tag == "a" and "href" in attributes:
            self.links.append(attributes["href"])
            if self.rows and "tr" in self._open:
                self.rows[-1]["links"].append(attributes["href"])
        elif tag == "img":
            self.images.append(attributes)

    def handle_endtag(self, tag):
        if tag == "td" and self._cell is not None:
            self.rows[-1]["cells"].append(self._cell)
            self._cell = None
        if tag in self._open:
            while self._open.pop() != tag:
                pass

    def handle_data(self, data):
        self.text += data
        if self._cell is not None:
            self._cell += data
        if "title" in self._open:
            self.title += data
        if "h1" in self._open:
            self.h1 += data


def check_page_numbers(test, page, where=""):
    """The rule of the pages' numbers: in each column of a page's tables
    every number has the same decimals, and no zero has a sign ("-0.0000")."""
    columns = {}
    for row in page.rows:
        for column, cell in enumerate(row["cells"]):
            text = cell.strip()
            test.assertIsNone(re.fullmatch(r"-0(\.0*)?", text),
                              f"{where}: a zero with a sign: {row}")
            if re.fullmatch(r"-?\d+(\.\d+)?", text):
                decimals = len(text.split(".")[1]) if "." in text else 0
                columns.setdefault((len(row["cells"]), column), set()).add(decimals)
    for column, decimals in columns.items():
        test.assertEqual(len(decimals), 1,
                         f"{where}: column {column}: numbers of {sorted(decimals)} decimals")
