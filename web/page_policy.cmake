# Finishes the page as linked: puts what the core wrote for it at build time
# in place of "@PAGE_GAMES@" and "@PAGE_DAYS@" in its markup and
# "@PAGE_SETUP@" and "@PAGE_TEXTS@" in its script, then writes the page's
# Content-Security-Policy, so that it lets run exactly the inline scripts and
# styles that the final file holds (the page's own and the one the linker puts
# in it):
#
#   cmake -DLINKED=quorvel_linked.html -DSETUP=page_setup.json -DGAMES=page_games.html
#         -DDAYS=page_days.txt -DTEXTS=page_texts.json -DPAGE=quorvel.html
#         -P page_policy.cmake
#
# The policy in web/page.html names the sources "@PAGE_SCRIPTS@" and
# "@PAGE_STYLES@"; each becomes the SHA-256 of every <script> or <style>
# block, as 'sha256-BASE64'. A script or style with attributes, or a
# placeholder not there exactly once, stops the build: nothing may be left
# out of the policy, or be allowed by it on a guess.

cmake_minimum_required(VERSION 3.20)

set(base64_digits "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/")

# The base64 of the bytes given as hexadecimal digits (two a byte).
function(base64_of_hex hex out)
  string(LENGTH "${hex}" digits)
  set(text "")
  set(at 0)
  while(at LESS digits)
    math(EXPR left "${digits} - ${at}")
    if(left GREATER 6)
      set(left 6)
    endif()
    string(SUBSTRING "${hex}" ${at} ${left} group)
    # A group of one or two bytes is padded to three with zero bits and "=".
    math(EXPR bytes "${left} / 2")
    math(EXPR value "0x${group} << (8 * (3 - ${bytes}))")
    foreach(shift 18 12 6 0)
      math(EXPR sextets_needed "${bytes} + 1")
      math(EXPR place "(18 - ${shift}) / 6")
      if(place LESS sextets_needed)
        math(EXPR digit "(${value} >> ${shift}) & 63")
        string(SUBSTRING "${base64_digits}" ${digit} 1 char)
        string(APPEND text "${char}")
      else()
        string(APPEND text "=")
      endif()
    endforeach()
    math(EXPR at "${at} + ${left}")
  endwhile()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The policy's sources for every `<tag>...</tag>` block of `page`.
function(hashes_of_blocks page tag out)
  set(open "<${tag}>")
  set(close "</${tag}>")
  string(LENGTH "${open}" open_length)
  set(rest "${page}")
  set(sources "")
  set(blocks 0)
  while(TRUE)
    string(FIND "${rest}" "${open}" start)
    if(start EQUAL -1)
      break()
    endif()
    math(EXPR start "${start} + ${open_length}")
    string(SUBSTRING "${rest}" ${start} -1 rest)
    string(FIND "${rest}" "${close}" end)
    if(end EQUAL -1)
      message(FATAL_ERROR "${LINKED}: a ${open} without ${close}")
    endif()
    string(SUBSTRING "${rest}" 0 ${end} block)
    string(SHA256 digest "${block}")
    base64_of_hex(${digest} hash)
    list(APPEND sources "'sha256-${hash}'")
    math(EXPR blocks "${blocks} + 1")
    string(SUBSTRING "${rest}" ${end} -1 rest)
  endwhile()
  # Every tag that opens such a block must be one of those hashed.
  string(REGEX MATCHALL "<${tag}[ \t\r\n>/]" tags "${page}")
  list(LENGTH tags opened)
  if(NOT opened EQUAL blocks OR blocks EQUAL 0)
    message(FATAL_ERROR "${LINKED}: ${opened} <${tag}> tags, of which ${blocks} plain blocks")
  endif()
  list(JOIN sources " " sources)
  set(${out} "${sources}" PARENT_SCOPE)
endfunction()

function(fill page placeholder sources out)
  string(FIND "${page}" "${placeholder}" first)
  string(FIND "${page}" "${placeholder}" last REVERSE)
  if(first EQUAL -1 OR NOT first EQUAL last)
    message(FATAL_ERROR "${LINKED}: ${placeholder} is not in the page exactly once")
  endif()
  string(REPLACE "${placeholder}" "${sources}" page "${page}")
  set(${out} "${page}" PARENT_SCOPE)
endfunction()

file(READ "${LINKED}" page)
foreach(part SETUP GAMES DAYS TEXTS)
  file(READ "${${part}}" written)
  fill("${page}" "@PAGE_${part}@" "${written}" page)
endforeach()
hashes_of_blocks("${page}" script scripts)
hashes_of_blocks("${page}" style styles)
fill("${page}" "@PAGE_SCRIPTS@" "${scripts}" page)
fill("${page}" "@PAGE_STYLES@" "${styles}" page)
file(WRITE "${PAGE}" "${page}")
