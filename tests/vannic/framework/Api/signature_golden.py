#!/usr/bin/env python3
# Prints the mixed text of the request signature, written apart from the client's code so
# the golden signatures in ApiRequestTest.cpp come from an independent computation:
#   mixed=$(python3 signature_golden.py TOKEN METHOD PARAMS CONTEXT SIGNING_KEY)
#   inner=$(printf %s "$mixed" | openssl dgst -sha256 -hmac SIGNING_KEY -binary | base64)
#   printf %s "$mixed" | openssl dgst -sha256 -hmac "TOKEN$inner" -binary | base64
import sys


def mixed(token, method, param, context, constant):
    inputs = [token.encode(), method.encode(), param.encode(), context.encode()]
    start = sum(len(x) for x in inputs) % 4
    selector = b''
    for i in range(4):
        if inputs[(start + i) % 4]:
            selector = inputs[(start + i) % 4]
            break
    selector += constant.encode()
    a, b, c, d = inputs
    orderings = [(a, b, c, d), (b, c, a, b), (d, d, c, a)]
    out = ''
    for j in range(max(len(x) for x in inputs)):
        ordering = orderings[selector[j % len(selector)] % 3]
        for k, text in enumerate(ordering):
            if j < len(text):
                out += chr(65 + text[j] % 26)
            else:
                out += 'Q' if k == 0 else chr(65 + (j + k * 7) % 26)
    return out


print(mixed(*sys.argv[1:6]))
