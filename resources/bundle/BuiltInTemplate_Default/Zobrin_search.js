// The search box at the top of every page: finds the elements and members
// of the documentation by part of their name. The names come from index
// files the build writes beside the pages; each is a script that appends its
// data to ZobrinSearchIndex, so pages opened as files load it without a
// server. The index this page names on its script element is loaded when
// the box is first used, never while the page loads. The box is made here,
// so a page read without script shows none.
(function () {
  "use strict";

  var kShown = 50;  // hits listed at most; the rest are counted

  var script = document.currentScript;
  var indexSource = script && script.getAttribute("data-search-index");
  if (!indexSource) return;

  function make(tag, attributes, parent) {
    var element = document.createElement(tag);
    for (var name in attributes) element.setAttribute(name, attributes[name]);
    if (parent) parent.appendChild(element);
    return element;
  }

  var box = make("div", { "class": "site-search", role: "search", "data-search-state": "idle" });
  var input = make("input", {
    id: "site-search-input", type: "text", role: "combobox", "aria-autocomplete": "list",
    "aria-expanded": "false", "aria-controls": "site-search-results", autocomplete: "off",
    spellcheck: "false", enterkeyhint: "go", placeholder: "Find a name (press /)"
  });
  var panel = make("div", { "class": "site-search-panel", "data-search-panel": "" });
  panel.hidden = true;
  var status = make("p", { "class": "site-search-status", role: "status", "aria-live": "polite" }, panel);
  var list = make("div", { id: "site-search-results", "class": "site-search-results", role: "listbox",
    "aria-label": "Names found" }, panel);

  function place() {
    var label = make("label", { "for": "site-search-input" }, box);
    label.textContent = "Search";
    box.appendChild(input);
    box.appendChild(panel);
    var header = document.querySelector(".site-header .wrap") || document.querySelector("header") || document.body;
    header.appendChild(box);
  }

  // Every name loaded, in ranking order: elements before members, then
  // shorter names first, then by name. A search walks them once, so each
  // rank's hits come out in this order without a sort per keystroke; the
  // lowercase names are made once, at load.
  var entries = [];
  var lowered = [];
  var state = "idle";  // "loading", then "ready" or "failed"
  var hits = [];
  var selected = -1;
  var lastQuery = null;

  function setState(next) {
    state = next;
    box.setAttribute("data-search-state", next);
  }

  function rankOrder(a, b) {
    return a.member - b.member || a.lower.length - b.lower.length ||
      (a.lower < b.lower ? -1 : a.lower > b.lower ? 1 : 0);
  }

  // Takes one index's items, whose links are relative to `base`.
  function addIndex(data, base, sourceName) {
    var kindNames = data.kinds || [], ownerNames = data.owners || [], items = data.items || [];
    for (var i = 0; i < items.length; i++) {
      var item = items[i], kind = kindNames[item[1]] || ["", 0], name = String(item[0]);
      entries.push({
        name: name, lower: name.toLowerCase(), kind: kind[0], owner: ownerNames[item[2]] || "",
        source: sourceName, link: base + item[3], member: kind[1] ? 0 : 1
      });
    }
    entries.sort(rankOrder);
    lowered = entries.map(function (entry) { return entry.lower; });
  }

  // Loads the index scripts one after the other: this page's first, then
  // those of the other sources it names.
  function loadScript(src, done) {
    var script = document.createElement("script");
    script.src = src;
    script.onload = function () {
      var loaded = self.ZobrinSearchIndex || [];
      done(loaded.length ? loaded.pop() : null);
    };
    script.onerror = function () { done(null); };
    document.head.appendChild(script);
  }

  function load() {
    if (state !== "idle") return;
    setState("loading");
    loadScript(indexSource, function (data) {
      if (!data) {
        setState("failed");
        refresh(true);
        return;
      }
      addIndex(data, "", "");
      find("\u0000");  // compiles the search loop before the first key needs it
      setState("ready");
      refresh(true);
      var others = data.others || [];
      (function next(i) {
        if (i >= others.length) return;
        var src = others[i];
        loadScript(src, function (other) {
          if (other) {
            addIndex(other, src.slice(0, src.lastIndexOf("/") + 1), other.source || "");
            refresh(true);
          }
          next(i + 1);
        });
      })(0);
    });
  }

  // The hits of the query: exact names, then names that start with it, then
  // names that hold it; the ranking order within each.
  function find(query) {
    var exact = [], prefix = [], inner = [], total = 0, length = query.length;
    for (var i = 0, n = lowered.length; i < n; i++) {
      var at = lowered[i].indexOf(query);
      if (at < 0) continue;
      total++;
      if (at > 0) {
        if (inner.length < kShown) inner.push(i);
      } else if (lowered[i].length === length) {
        if (exact.length < kShown) exact.push(i);
      } else if (prefix.length < kShown) prefix.push(i);
    }
    return { hits: exact.concat(prefix, inner).slice(0, kShown), total: total };
  }

  // 12345 as "12,345"; made here, as a locale's formatter costs more than
  // a search.
  function number(count) { return String(count).replace(/\B(?=(\d{3})+$)/g, ","); }

  function plural(count, one, many) { return count === 1 ? "1 " + one : number(count) + " " + many; }

  function showStatus(total) {
    if (state === "loading") status.textContent = "Loading the names\u2026";
    else if (state === "failed") status.textContent = "The names could not be loaded.";
    else if (!lastQuery) status.textContent = "";
    else if (total === 0) status.textContent = "No name holds \u201c" + input.value.trim() + "\u201d.";
    else if (total <= hits.length) status.textContent = plural(total, "name found", "names found");
    else status.textContent = plural(total, "name found", "names found") + ": the first " + hits.length +
      " shown, " + number(total - hits.length) + " more";
  }

  function appendText(parent, className, text) {
    var span = document.createElement("span");
    span.className = className;
    span.textContent = text;
    parent.appendChild(span);
  }

  // The hit's name with the typed part marked.
  function appendName(parent, entry, query) {
    var span = document.createElement("span");
    span.className = "search-hit-name";
    var name = entry.name, at = entry.lower.indexOf(query);
    // A name whose lowercase form has another length is shown unmarked.
    if (at >= 0 && entry.lower.length === name.length) {
      span.appendChild(document.createTextNode(name.slice(0, at)));
      var mark = document.createElement("mark");
      mark.textContent = name.slice(at, at + query.length);
      span.appendChild(mark);
      span.appendChild(document.createTextNode(name.slice(at + query.length)));
    } else span.textContent = name;
    parent.appendChild(span);
  }

  function render(query) {
    var fragment = document.createDocumentFragment();
    for (var h = 0; h < hits.length; h++) {
      var entry = entries[hits[h]];
      var option = document.createElement("a");
      option.id = "site-search-hit-" + h;
      option.className = "search-hit";
      option.href = entry.link;
      option.setAttribute("role", "option");
      option.setAttribute("aria-selected", "false");
      option.tabIndex = -1;
      appendName(option, entry, query);
      appendText(option, "search-hit-kind", entry.kind);
      var owner = entry.owner + (entry.source ? (entry.owner ? " \u2013 " : "") + entry.source : "");
      if (owner) appendText(option, "search-hit-owner", owner);
      fragment.appendChild(option);
    }
    list.textContent = "";
    list.appendChild(fragment);
  }

  function open(isOpen) {
    panel.hidden = !isOpen;
    input.setAttribute("aria-expanded", isOpen && hits.length ? "true" : "false");
  }

  function select(index) {
    var options = list.children;
    if (selected >= 0 && options[selected]) options[selected].setAttribute("aria-selected", "false");
    selected = index;
    if (selected >= 0 && options[selected]) {
      options[selected].setAttribute("aria-selected", "true");
      input.setAttribute("aria-activedescendant", options[selected].id);
      options[selected].scrollIntoView({ block: "nearest" });
    } else input.removeAttribute("aria-activedescendant");
  }

  // Shows the hits of what the box holds; `again` redoes an unchanged query
  // (more names loaded).
  function refresh(again) {
    var query = input.value.trim().toLowerCase();
    if (query === lastQuery && !again) return;
    lastQuery = query;
    var found = query && state === "ready" ? find(query) : { hits: [], total: 0 };
    hits = found.hits;
    selected = -1;
    input.removeAttribute("aria-activedescendant");
    render(query);
    showStatus(found.total);
    open(query !== "");
  }

  function isTypingTarget(element) {
    if (!element) return false;
    var tag = element.tagName;
    return tag === "INPUT" || tag === "TEXTAREA" || tag === "SELECT" || element.isContentEditable;
  }

  if (document.readyState === "loading") document.addEventListener("DOMContentLoaded", place);
  else place();

  input.addEventListener("focus", function () {
    load();
    if (input.value.trim()) open(true);
  });
  input.addEventListener("input", function () {
    load();
    refresh(false);
  });
  input.addEventListener("keydown", function (event) {
    if (event.key === "ArrowDown" || event.key === "ArrowUp") {
      if (!hits.length) return;
      event.preventDefault();
      open(true);
      var step = event.key === "ArrowDown" ? 1 : -1;
      select(selected < 0 ? (step > 0 ? 0 : hits.length - 1) : (selected + step + hits.length) % hits.length);
    } else if (event.key === "Enter") {
      if (!hits.length) return;
      event.preventDefault();
      window.location.href = entries[hits[selected >= 0 ? selected : 0]].link;
    } else if (event.key === "Escape") {
      event.preventDefault();
      if (input.value) {
        input.value = "";
        refresh(false);
      } else input.blur();
      open(false);
    }
  });
  // A click in the list follows its link; one anywhere else closes it.
  list.addEventListener("mousedown", function (event) { event.preventDefault(); });
  document.addEventListener("click", function (event) {
    if (!box.contains(event.target)) open(false);
  });
  document.addEventListener("keydown", function (event) {
    if (event.defaultPrevented || event.ctrlKey || event.metaKey || event.altKey) return;
    if (event.key !== "/" && event.key !== "s") return;
    if (isTypingTarget(event.target)) return;
    event.preventDefault();
    input.focus();
    input.select();
  });
})();
