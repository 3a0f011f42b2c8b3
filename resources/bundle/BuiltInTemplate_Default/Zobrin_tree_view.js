// The project tree beside every page: the source's folders, modules and
// elements as the project's navigator arranges them, the current page
// marked and its branch open. The tree comes from a file the build writes
// beside the pages, a script that appends its data to ZobrinTree, so pages
// opened as files load it without a server. Everything here is made by the
// script: a page read without script shows no tree, and its breadcrumbs
// and index stay the way through. On narrow screens the tree is a panel
// behind a menu button in the header.
(function () {
  "use strict";

  var script = document.currentScript;
  var treeSource = script && script.getAttribute("data-tree");
  if (!treeSource) return;

  var kScopeNames = { 1: "Private", 2: "Protected" };

  function make(tag, attributes, parent) {
    var element = document.createElement(tag);
    for (var name in attributes) element.setAttribute(name, attributes[name]);
    if (parent) parent.appendChild(element);
    return element;
  }

  function fileOf(href) {
    var path = href.split("#")[0].split("?")[0];
    var name = path.substring(path.lastIndexOf("/") + 1);
    try { return decodeURIComponent(name); } catch (e) { return name; }
  }

  // The tree's entries as objects, each knowing its parent, and the entry
  // of each linked page by its file name.
  function readEntries(rows, kinds, parent, byFile) {
    var entries = [];
    for (var i = 0; i < rows.length; i++) {
      var row = rows[i];
      var entry = { name: String(row[0]), kind: kinds[row[1]] || "", link: row[2] || "", scope: row[3] || 0,
        parent: parent, children: null, list: null, toggle: null, item: null };
      if (entry.link && !byFile[fileOf(entry.link)]) byFile[fileOf(entry.link)] = entry;
      entry.children = row[4] ? readEntries(row[4], kinds, entry, byFile) : [];
      entries.push(entry);
    }
    return entries;
  }

  var panel, treeList, menuButton, currentEntry = null, currentIsPage = false;

  function renderEntry(entry, parentList) {
    var item = make("li", {}, parentList);
    entry.item = item;
    var row = make("div", { "class": "tree-row" }, item);
    if (entry.children.length) {
      entry.toggle = make("button", { type: "button", "class": "tree-toggle", "aria-expanded": "false",
        "aria-label": "Show the contents of " + entry.name }, row);
      entry.toggle.addEventListener("click", function () { setOpen(entry, !isOpen(entry)); });
    } else {
      make("span", { "class": "tree-spacer", "aria-hidden": "true" }, row);
    }
    var label;
    if (entry.link) {
      label = make("a", { href: entry.link, "class": "tree-link" }, row);
    } else {
      label = make("span", { "class": "tree-link tree-folder", tabindex: "-1" }, row);
    }
    label.setAttribute("data-kind", entry.kind);
    var name = make("span", { "class": "tree-name" }, label);
    name.textContent = entry.name;
    var kind = make("span", { "class": "tree-kind-text" }, label);
    kind.textContent = " (" + entry.kind + ")";
    if (kScopeNames[entry.scope]) {
      var scope = make("span", { "class": "tree-scope" }, label);
      scope.textContent = kScopeNames[entry.scope];
    }
    entry.label = label;
  }

  function isOpen(entry) { return !!entry.toggle && entry.toggle.getAttribute("aria-expanded") === "true"; }

  function setOpen(entry, open) {
    if (!entry.toggle) return;
    if (open && !entry.list) {
      entry.list = make("ul", {}, entry.item);
      for (var i = 0; i < entry.children.length; i++) renderEntry(entry.children[i], entry.list);
    }
    if (entry.list) entry.list.hidden = !open;
    entry.toggle.setAttribute("aria-expanded", open ? "true" : "false");
    entry.toggle.setAttribute("aria-label", (open ? "Hide" : "Show") + " the contents of " + entry.name);
  }

  // Opens the branches down to the entry.
  function reveal(entry) {
    var chain = [];
    for (var up = entry.parent; up; up = up.parent) chain.unshift(up);
    for (var i = 0; i < chain.length; i++) setOpen(chain[i], true);
  }

  // The entry of this page, else of the nearest page of the breadcrumbs
  // that has one (a member's element).
  function findCurrent(byFile) {
    var here = fileOf(location.pathname);
    if (byFile[here]) { currentIsPage = true; return byFile[here]; }
    var crumbs = document.querySelectorAll(".breadcrumbs a[href]");
    for (var i = crumbs.length - 1; i >= 0; i--) {
      var entry = byFile[fileOf(crumbs[i].getAttribute("href"))];
      if (entry) return entry;
    }
    return null;
  }

  // Visible rows' focusable labels and toggles, in order, for the arrow keys.
  function visibleLabels() {
    return Array.prototype.filter.call(treeList.querySelectorAll(".tree-link"), function (label) {
      return label.offsetParent !== null;
    });
  }

  function entryOfLabel(label, entries) {
    for (var i = 0; i < entries.length; i++) {
      var entry = entries[i];
      if (entry.label === label) return entry;
      if (entry.list) {
        var found = entryOfLabel(label, entry.children);
        if (found) return found;
      }
    }
    return null;
  }

  function onKey(event, entries) {
    var label = event.target.closest && event.target.closest(".tree-link");
    if (!label) return;
    var labels = visibleLabels();
    var at = labels.indexOf(label);
    var entry = entryOfLabel(label, entries);
    var next = null;
    switch (event.key) {
      case "ArrowDown": next = labels[at + 1]; break;
      case "ArrowUp": next = labels[at - 1]; break;
      case "Home": next = labels[0]; break;
      case "End": next = labels[labels.length - 1]; break;
      case "ArrowRight":
        if (entry && entry.toggle) {
          if (!isOpen(entry)) setOpen(entry, true); else next = labels[at + 1];
        }
        break;
      case "ArrowLeft":
        if (entry && isOpen(entry)) setOpen(entry, false);
        else if (entry && entry.parent) next = entry.parent.label;
        break;
      case "Enter":
      case " ":
        if (entry && !entry.link && entry.toggle) setOpen(entry, !isOpen(entry)); else return;
        break;
      default:
        return;
    }
    event.preventDefault();
    if (next) next.focus();
  }

  function scrollToCurrent() {
    if (!currentEntry || !currentEntry.label || panel.hidden) return;
    var label = currentEntry.label;
    var top = label.getBoundingClientRect().top - panel.getBoundingClientRect().top + panel.scrollTop;
    panel.scrollTop = Math.max(0, top - panel.clientHeight / 3);
  }

  function setMenuOpen(open) {
    document.documentElement.classList.toggle("tree-menu-open", open);
    menuButton.setAttribute("aria-expanded", open ? "true" : "false");
    if (open) {
      scrollToCurrent();
      (currentEntry && currentEntry.label && currentEntry.link ? currentEntry.label : panel.querySelector("a") || panel).focus();
    }
  }

  function build(data) {
    var byFile = {};
    var entries = readEntries(data.tree || [], data.kinds || [], null, byFile);
    panel = make("nav", { "class": "project-tree", id: "project-tree", "aria-label": "Project" });
    var head = make("p", { "class": "tree-title" }, panel);
    var home = make("a", { href: "index.html" }, head);
    home.textContent = String(data.source || "Contents");
    if (fileOf(location.pathname) === "index.html") home.setAttribute("aria-current", "page");
    // The set's overview pages, [file, title] each, above the tree.
    var overviews = data.pages || [];
    if (overviews.length) {
      var pages = make("ul", { "class": "tree-pages" }, panel);
      overviews.forEach(function (page) {
        var link = make("a", { href: String(page[0]) }, make("li", {}, pages));
        link.textContent = String(page[1]);
        if (fileOf(location.pathname) === fileOf(link.getAttribute("href"))) link.setAttribute("aria-current", "page");
      });
    }
    treeList = make("ul", { "class": "tree-list" }, panel);
    for (var i = 0; i < entries.length; i++) renderEntry(entries[i], treeList);
    currentEntry = findCurrent(byFile);
    if (currentEntry) {
      reveal(currentEntry);
      // A member's element is shown open, so its neighbours are in view.
      if (!currentIsPage) setOpen(currentEntry, true);
      currentEntry.label.classList.add(currentIsPage ? "tree-current" : "tree-current-owner");
      if (currentIsPage) currentEntry.label.setAttribute("aria-current", "page");
    }
    panel.addEventListener("keydown", function (event) {
      if (event.key === "Escape" && document.documentElement.classList.contains("tree-menu-open")) {
        setMenuOpen(false);
        menuButton.focus();
        return;
      }
      onKey(event, entries);
    });

    menuButton = make("button", { type: "button", "class": "tree-menu-button", "aria-controls": "project-tree",
      "aria-expanded": "false" });
    menuButton.textContent = "Menu";
    menuButton.addEventListener("click", function () {
      setMenuOpen(!document.documentElement.classList.contains("tree-menu-open"));
    });
    var header = document.querySelector(".site-header .wrap") || document.body;
    header.insertBefore(menuButton, header.firstChild);
    // After the header, so the keyboard reaches the search and breadcrumbs first.
    var siteHeader = document.querySelector(".site-header");
    if (siteHeader) siteHeader.parentNode.insertBefore(panel, siteHeader.nextSibling);
    else document.body.insertBefore(panel, document.body.firstChild);
    document.documentElement.classList.add("has-tree");
    scrollToCurrent();
  }

  function load() {
    var tag = document.createElement("script");
    tag.src = treeSource;
    tag.onload = function () {
      var trees = self.ZobrinTree || [];
      if (trees.length) build(trees[trees.length - 1]);
    };
    document.head.appendChild(tag);
  }

  if (document.readyState === "loading") document.addEventListener("DOMContentLoaded", load);
  else load();
})();
